#!/usr/bin/env bash
# scripts/run.sh refuses a name outside the collection at once, before any
# set-up or build, and lists the programs it knows.
set -uo pipefail
run="$(cd "$(dirname "$0")/.." && pwd)/run.sh"
status=0
for name in nosuchprogram '*' a.out screen-replay window-probe ""; do
  # An empty build folder: nothing may be configured or built in it.
  build=$(mktemp -d)
  err=$(BUILD_DIR="$build" timeout 10 "$run" "$name" 2>&1 >/dev/null)
  code=$?
  if [ $code -ne 2 ]; then
    echo "'$name': exit $code, expected 2"; status=1
  fi
  case $err in
    *"programs: "*kelvaro*zandrok*) ;;
    *) echo "'$name': the valid names are not listed: $err"; status=1 ;;
  esac
  if [ -n "$(ls -A "$build")" ]; then
    echo "'$name': the build folder was written"; status=1
  fi
  rm -rf "$build"
done
[ $status -eq 0 ] && echo "run.sh refuses unknown names"
exit $status
