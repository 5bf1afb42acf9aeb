#!/usr/bin/env bash
# Debian's package checker on the package that scripts/package.sh made of
# this build: no error and no warning (a tag that is wrong for this package
# is overridden in the package itself, with its reason).
# usage: lintian_test.sh PACKAGE_PATH_FILE
set -uo pipefail
deb=$(cat "$1" 2>/dev/null)
[ -f "$deb" ] || { echo "FAIL: no package (the package test writes its path to $1)"; exit 1; }
report=$(lintian --fail-on error,warning --tag-display-limit 0 --show-overrides "$deb" 2>&1)
code=$?
echo "$report"
if [ $code -ne 0 ] || grep -qE '^[EW]: ' <<<"$report"; then
  echo "FAIL: lintian reports errors or warnings on $deb (exit code $code)"
  exit 1
fi
echo "lintian: no error or warning on $deb"
