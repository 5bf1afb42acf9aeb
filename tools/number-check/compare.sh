#!/bin/sh
# Runs number-check built for the desktop and built for the browser (under
# node) and compares their lines: every site must have the same count of
# cases and the same digest. On a difference it prints the differing lines
# of both and fails; `number-check --dump SITE` in both builds then shows
# the cases that differ.
# Usage: compare.sh NATIVE_TOOL NODE_TOOL_JS
set -eu
if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -f "$2" ]; then
  echo "usage: $0 NATIVE_TOOL NODE_TOOL_JS (the desktop's number-check and the browser build's number-check.js)" >&2
  exit 2
fi
native_tool=$1
node_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$native_tool" > "$work/desktop"; then
  echo "number-check: the desktop build failed: $native_tool" >&2
  exit 1
fi
if ! node --no-experimental-fetch "$node_tool" > "$work/browser"; then
  echo "number-check: the browser build failed under node: $node_tool" >&2
  exit 1
fi

if ! diff "$work/desktop" "$work/browser" > /dev/null; then
  echo "number-check: the browser build forms these numbers differently:" >&2
  # The differing lines of both builds, site by site.
  awk 'NR == FNR { desktop[$1] = $0; next }
       !($1 in desktop) { print "  browser only: " $0; next }
       desktop[$1] != $0 { print "  desktop: " desktop[$1]; print "  browser: " $0 }
       { seen[$1] = 1 }
       END { for (site in desktop) if (!(site in seen)) print "  desktop only: " desktop[site] }' \
      "$work/desktop" "$work/browser" >&2
  exit 1
fi
echo "number-check: $(wc -l < "$work/desktop") sites, the same in both builds"
