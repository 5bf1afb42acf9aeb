#!/usr/bin/env bash
# An install into a staging folder: every file in place and nothing else;
# the desktop entries and the AppStream metainfo valid; each entry naming
# its program as the README's table does; each icon a PNG of its size that
# shows its program's screen; and each installed program, started as its
# entry says under a virtual display, with the window class its entry names.
# usage: install_test.sh BUILD_DIR README WORK_DIR
set -uo pipefail
build=$1
readme=$2
work=$3
source "$(dirname "$0")/common.sh"

rm -rf "$work"
mkdir -p "$work"
prefix="$work/stage/usr"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
trap 'stop_display' EXIT

# ----------------------------------------------------------- the files
expected_files "$readme" | sort >"$work/expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
if ! diff "$work/expected" "$work/installed" >"$work/files.diff"; then
  fail "installed files differ from the expected ones (< missing, > unexpected):
$(grep '^[<>]' "$work/files.diff")"
fi
[ "$(wc -l <"$work/expected")" -gt 0 ] || fail "no programs in the README's table"

# ------------------------------------------ the desktop entries, metainfo
while IFS=$'\t' read -r name what; do
  entry="$prefix/share/applications/$name.desktop"
  [ -f "$entry" ] || continue
  report=$(desktop-file-validate "$entry" 2>&1) || fail "$entry is not valid: $report"
  [ -z "$report" ] || fail "$entry: desktop-file-validate says: $report"
  for key in Name Exec Icon StartupWMClass; do
    [ "$(entry_value "$entry" "$key")" = "$name" ] || fail "$entry: $key is not $name"
  done
  [ "$(entry_value "$entry" Terminal)" = false ] || fail "$entry: it must not need a terminal"
  # What it is, as the table says, the edition in brackets left aside.
  comment=$(entry_value "$entry" Comment)
  lowered=${comment,}
  [ "${lowered% (*}" = "${what% (*}" ] || fail "$entry: Comment '$comment' is not '$what'"
  dutch=$(entry_value "$entry" 'Comment\[nl\]')
  [ "$dutch" != "$comment" ] || fail "$entry: its Dutch comment is its English one"
done < <(readme_programs "$readme")

metainfo="$prefix/share/metainfo/$APPSTREAM_ID.metainfo.xml"
report=$(appstreamcli validate --no-net --pedantic --strict "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $report"
report=$(appstreamcli validate-tree --no-net --pedantic --strict "$work/stage" 2>&1) ||
  fail "appstreamcli validate-tree: $report"
for name in $(readme_programs "$readme" | cut -f1); do
  grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $name"
  grep -q "<binary>$name</binary>" "$metainfo" || fail "the metainfo does not provide $name"
done

# ------------------------------------------------------------ the icons
# Each icon against the program's screen as the build kept it, scaled by
# ImageMagick to the whole pixels that keep its proportions and centred on
# a transparent square: a wrong size, place, proportion or colour shows.
screens="$build/desktop/screens"
for name in $(readme_programs "$readme" | cut -f1); do
  screen="$screens/$name.png"
  [ -f "$screen" ] || { fail "no screen of $name in $screens"; continue; }
  read -r width height < <(identify -format '%w %h' "$screen")
  longer=$((width > height ? width : height))
  for size in $ICON_SIZES; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$name.png"
    [ -f "$icon" ] || continue
    kind=$(identify -format '%m %w %h %[channels]' "$icon")
    [ "$kind" = "PNG $size $size srgba" ] || fail "$icon is '$kind', not a $size x $size RGBA PNG"
    box_width=$(((width * size * 2 + longer) / (2 * longer)))
    box_height=$(((height * size * 2 + longer) / (2 * longer)))
    convert "$screen" -colorspace RGB -scale "${box_width}x${box_height}!" -colorspace sRGB \
      -background none -gravity northwest \
      -extent "${size}x${size}-$(((size - box_width) / 2))-$(((size - box_height) / 2))" \
      "$work/reference.png"
    error=$(compare -metric RMSE "$icon" "$work/reference.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    awk -v e="$error" 'BEGIN { exit !(e < 0.02) }' ||
      fail "$icon does not show the screen of $name (RMSE $error)"
  done
  # Something to see: not one plain colour.
  spread=$(convert "$prefix/share/icons/hicolor/64x64/apps/$name.png" -background black \
    -alpha remove -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.01) }' || fail "the icon of $name is blank"
done
# Made again, the same bytes: brimvane's form drawn offscreen, and icons
# from a screen.
if "$BRIMVANE_PICTURE" "$work/brimvane.png" >"$work/picture.log" 2>&1; then
  cmp -s "$work/brimvane.png" "$screens/brimvane.png" ||
    fail "brimvane's form drawn again differs from the picture its icons were made of"
else
  fail "brimvane-picture: $(cat "$work/picture.log")"
fi
# shellcheck disable=SC2086  # one word a size
"$SCREEN_ICON" "$screens/kelvaro.png" "$work/again" kelvaro $ICON_SIZES ||
  fail "screen-icon failed"
for size in $ICON_SIZES; do
  cmp -s "$work/again/${size}x${size}/apps/kelvaro.png" \
    "$prefix/share/icons/hicolor/${size}x${size}/apps/kelvaro.png" ||
    fail "the icon of kelvaro at $size made again differs"
done
duplicates=$(cd "$prefix/share/icons/hicolor/64x64/apps" && md5sum -- *.png | sort |
  uniq -w32 -D | cut -c35-)
[ -z "$duplicates" ] || fail "programs with the same icon: $duplicates"

# -------------------------------------------------- the running windows
if start_display "$work"; then
  for name in $(readme_programs "$readme" | cut -f1); do
    entry="$prefix/share/applications/$name.desktop"
    [ -f "$entry" ] || continue
    # A program without a window has waited long enough for all.
    check_started_window "$entry" "$prefix/bin" "$(window_title "$name")" "$work/$name.log" ||
      break
  done
else
  fail "no virtual display"
fi

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "installed: $(wc -l <"$work/installed") files, entries, metainfo and icons valid," \
  "every program's window of its entry's class"
