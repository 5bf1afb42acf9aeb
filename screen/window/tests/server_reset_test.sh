#!/usr/bin/env bash
# A program started on a virtual X server that has no other client opens its
# window every time. Such a server resets itself when its last client leaves:
# a program that looks at the display, lets go and then opens its window can
# meet the reset and find no display.
set -uo pipefail
probe=$1
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 800x600x24 3>"$fd_file" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$fd_file"' EXIT
for _ in $(seq 600); do [ -s "$fd_file" ] && break; sleep 0.05; done
display=":$(tr -d '\n' <"$fd_file")"
status=0
for run in $(seq 10); do
  # The probe waits for a key: it is ended after a moment in its window.
  err=$(DISPLAY=$display timeout 1 "$probe" 2>&1 >/dev/null)
  if [ -n "$err" ]; then
    echo "run $run on $display: $err"
    status=1
  fi
done
[ $status -eq 0 ] && echo "10 starts on $display, each opened its window"
exit $status
