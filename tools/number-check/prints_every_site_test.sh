#!/bin/sh
# number-check runs and prints one line for every site it lists, each with
# at least one case and a digest.
# Usage: prints_every_site_test.sh NUMBER_CHECK
set -eu
tool=$1
sites=$("$tool" --list)
output=$("$tool")
status=0
for site in $sites; do
  if ! printf '%s\n' "$output" | grep -Eq "^$site +[1-9][0-9]* +[0-9a-f]{16}\$"; then
    echo "no line for $site" >&2
    status=1
  fi
done
lines=$(printf '%s\n' "$output" | wc -l)
count=$(printf '%s\n' "$sites" | wc -l)
if [ "$lines" -ne "$count" ]; then
  echo "$lines lines for $count sites" >&2
  status=1
fi
exit $status
