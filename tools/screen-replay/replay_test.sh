#!/usr/bin/env bash
# Runs screen-replay on screen-demo end to end and checks that a second run
# with the same arguments gives the same output, byte for byte.
# usage: replay_test.sh SCREEN_REPLAY WORK_DIR
set -euo pipefail
replay=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_equal() {  # what, expected, actual
  if [ "$2" != "$3" ]; then fail "$1: expected [$2], got [$3]"; fi
}
expect_row() {  # file, row number, text the row starts with
  local row
  row=$(sed -n "$2p" "$1")
  case "$row" in
    "$3"*) ;;
    *) fail "$1 row $2: expected it to start with [$3], got [$row]" ;;
  esac
}

# A run to the end: a cursor key, an entry, a key that cuts the sleep short
# at second 1, the error answered Yes, the prompt timing out, and the key for
# "Press any key to continue" at second 20.
full_run() {  # name
  "$replay" screen-demo --time 23:59:58 --date 12-31-1999 \
    --keys "Right 1 2 . 5 Enter @1 x @20 q" --errors yes \
    --png "$1.png" --text "$1.txt" --sound "$1.sound" --screen "$1.screen" >"$1.out" 2>"$1.err"
}
full_run first
full_run second
for kind in png txt sound screen out err; do
  cmp -s "first.$kind" "second.$kind" || fail "a second run gave another $kind file"
done

expect_equal "outcome" "ended 0" "$(tail -n 1 first.out)"
expect_equal "error log" "error 5 line 100" "$(cat first.err)"
expect_equal "sound log" '0.001 music "o4l12d"
1.010 tone 440 4' "$(cat first.sound)"
expect_equal "text rows" 30 "$(wc -l <first.txt)"
expect_row first.txt 2 "Started 12-31-1999 23:59:58"
expect_row first.txt 4 "Press a key: got 0+77"
expect_row first.txt 5 "A number: 12.5"
expect_row first.txt 6 "Twice that is 25"
expect_row first.txt 8 "Woke with a key"
expect_row first.txt 10 "Went on after the error"
expect_row first.txt 12 "Prompt gave no key"
expect_row first.txt 28 "-> Press a key...  0 s"
expect_row first.txt 30 "Press any key to continue"
expect_equal "png header" "PNG" "$(head -c 4 first.png | tail -c 3)"
# 640 x 480 colour numbers, the border of the demo's box among them.
expect_equal "screen size" 307200 "$(stat -c %s first.screen)"
expect_equal "box corner" "4" "$(od -An -tu1 -j $((40 * 640 + 400)) -N1 first.screen | tr -d ' ')"

# The program waits for the entry and the script has no key left.
expect_equal "waiting" "waiting" "$("$replay" screen-demo --keys "a 7")"
# The two-second sleep passes the end of the run.
expect_equal "until" "until" "$("$replay" screen-demo --keys "a 7 Enter" --until 1)"
# No answers the error: the program ends there.
expect_equal "error ends" "ended 0" "$("$replay" screen-demo --keys "a 7 Enter" 2>/dev/null)"

# The tool's own failures.
if "$replay" no-such-program >/dev/null 2>&1; then fail "an unknown program was accepted"; fi
if "$replay" screen-demo --keys "Enterr" >/dev/null 2>&1; then fail "an unknown key was accepted"; fi
if "$replay" screen-demo --time 25:00:00 >/dev/null 2>&1; then fail "a bad time was accepted"; fi
if "$replay" screen-demo --date 02-30-2001 >/dev/null 2>&1; then fail "a bad date was accepted"; fi

exit $((failures > 0))
