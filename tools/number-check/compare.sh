#!/bin/sh
# Runs number-check built for the desktop and built for the browser (under
# node) and compares their lines: every site must have the same count of
# cases and the same digest, but for the sites of KNOWN_DIFFERENCES (lines
# of a site's name and both builds' lines, apart by tabs), which must give
# exactly the lines listed. On a difference it prints the differing lines of
# both and fails; `number-check --dump SITE` in both builds then shows the
# cases that differ.
# Usage: compare.sh NATIVE_TOOL NODE_TOOL_JS [KNOWN_DIFFERENCES]
set -eu
if [ $# -lt 2 ] || [ $# -gt 3 ] || [ ! -x "$1" ] || [ ! -f "$2" ]; then
  echo "usage: $0 NATIVE_TOOL NODE_TOOL_JS [KNOWN_DIFFERENCES] (the desktop's number-check and the browser build's number-check.js)" >&2
  exit 2
fi
native_tool=$1
node_tool=$2
known=${3:-}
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

# Each site must give the same line in both builds, or the two lines the
# list of known differences gives it; a listed site that no longer differs
# must leave the list.
if ! awk -F '\t' -v known_file="$known" '
  BEGIN {
    while (known_file != "" && (getline line < known_file) > 0) {
      if (line ~ /^#/ || line == "") continue
      split(line, field, "\t")
      known_desktop[field[1]] = field[2]
      known_browser[field[1]] = field[3]
    }
  }
  function site(line) { split(line, word, " "); return word[1] }
  NR == FNR { desktop[site($0)] = $0; next }
  {
    name = site($0)
    seen[name] = 1
    if (!(name in desktop)) { print "  browser only: " $0; failed = 1; next }
    if (desktop[name] == $0) {
      if (name in known_desktop) { print "  listed as differing, but the same now: " $0; failed = 1 }
      next
    }
    if (known_desktop[name] == desktop[name] && known_browser[name] == $0) {
      print "  a known difference: " name > "/dev/stderr"
      next
    }
    print "  desktop: " desktop[name]; print "  browser: " $0; failed = 1
  }
  END {
    for (name in desktop) if (!(name in seen)) { print "  desktop only: " desktop[name]; failed = 1 }
    exit failed
  }' "$work/desktop" "$work/browser" > "$work/differences"; then
  echo "number-check: the browser build forms these numbers differently:" >&2
  cat "$work/differences" >&2
  exit 1
fi
echo "number-check: $(wc -l < "$work/desktop") sites, the same in both builds but for the known differences"
