#!/usr/bin/env bash
# Without a display the windowed light clock says so in one line and ends
# with exit code 1, like the keyboard programs.
set -uo pipefail
program=$1
err=$(env -u QT_QPA_PLATFORM DISPLAY=:4711 timeout 20 "$program" 2>&1 >/dev/null)
code=$?
expected="brimvane: cannot open the display :4711"
if [ $code -ne 1 ] || [ "$err" != "$expected" ]; then
  echo "exit $code (expected 1), standard error:"
  echo "$err"
  exit 1
fi
echo "without a display: $err"
