#!/usr/bin/env bash
# Every program's window, under a virtual display, carries its class and its
# icon before it maps: window-icon-probe takes the map request as a window
# manager would and reads them then. The icon has the window's sizes, each
# the installed icon of that size, pixel for pixel.
# usage: window_icon_test.sh PROBE THEME_DIR WORK_DIR NAME:PATH:KIND:SOUND...
set -uo pipefail
probe=$1
theme=$2
work=$3
shift 3
source "$(dirname "$0")/common.sh"

rm -rf "$work"
mkdir -p "$work"
trap 'stop_display' EXIT
start_display "$work" || exit 1

for program in "$@"; do
  IFS=: read -r name path kind sound <<<"$program"
  out="$work/$name"
  mkdir -p "$out"
  if ! env -u QT_QPA_PLATFORM ALSOFT_DRIVERS=null "$probe" "$out" 60 "$path" \
      >"$out/log" 2>&1; then
    fail "$name: $(cat "$out/log")"
    continue
  fi
  [ "$(cat "$out/class")" = "$name $name" ] ||
    fail "$name: its window's class at the map request is '$(cat "$out/class")'"
  sizes=$(cd "$out" && ls -- *.pam 2>/dev/null | sed 's/x.*//' | sort -n | tr '\n' ' ')
  [ "$sizes" = "$WINDOW_ICON_SIZES " ] ||
    fail "$name: its window's icon has the sizes '$sizes', expected '$WINDOW_ICON_SIZES'"
  for size in $WINDOW_ICON_SIZES; do
    icon="$out/${size}x${size}.pam"
    [ -f "$icon" ] || continue
    differing=$(compare -metric AE "$icon" "$theme/${size}x${size}/apps/$name.png" null: 2>&1)
    [ "$differing" = 0 ] ||
      fail "$name: its window's icon at $size differs from its installed icon ($differing pixels)"
  done
done

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "$# windows: class and icon ($WINDOW_ICON_SIZES) set before they map"
