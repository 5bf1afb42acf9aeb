#!/usr/bin/env bash
# Every program's command line, without a display and without a sound
# device: --help prints the usage in the language of the program's texts
# and --version its name and the collection's version, both ending with 0;
# any other argument is refused with one line naming it and --help, exit
# code 2; nothing on the other stream. A program that tried to open its
# window instead would end with 1 and say it cannot open the display.
# usage: command_line_test.sh CATALOGUE VERSION NAME:PATH:KIND:SOUND...
set -uo pipefail
catalogue=$1
version=$2
shift 2
source "$(dirname "$0")/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a program as a user without a display or a sound device would.
run() {  # PATH ARGUMENT...
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ALSOFT_DRIVERS=none \
    timeout 20 "$@" >"$work/out" 2>"$work/err"
}

# The program at $path refuses its arguments; its line shows SHOWN.
refused() {  # SHOWN ARGUMENT...
  local shown=$1 code lines
  shift
  run "$path" "$@"
  code=$?
  lines=$(wc -l <"$work/err")
  [ $code -eq 2 ] || fail "$name $*: exit code $code, expected 2; $(cat "$work/err")"
  [ "$lines" -eq 1 ] || fail "$name $*: $lines lines on standard error: $(cat "$work/err")"
  grep -qF -- "'$shown'" "$work/err" && grep -qF -- "--help" "$work/err" ||
    fail "$name $*: the line does not name '$shown' and --help: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$name $* wrote to standard output: $(cat "$work/out")"
}

for program in "$@"; do
  IFS=: read -r name path kind sound <<<"$program"
  texts=$(awk -F'\t' -v n="$name" '$1 == n { print $4 }' "$catalogue")

  run "$path" --help
  code=$?
  help=$(cat "$work/out")
  [ $code -eq 0 ] || fail "$name --help: exit code $code; $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$name --help wrote to standard error: $(cat "$work/err")"
  [[ "$help" == "$name - "* ]] || fail "$name --help does not start with its name: $help"
  # In the language of its texts: Dutch, English, or both.
  case $texts in
    nl) languages="Gebruik" absent="Usage" ;;
    nl+en) languages="Gebruik Usage" absent="" ;;
    *) languages="Usage" absent="Gebruik" ;;
  esac
  for word in $languages; do
    grep -q "^$word: $name \[--help | --version\]\$" <<<"$help" ||
      fail "$name --help ($texts) lacks the line '$word: $name [--help | --version]'"
  done
  [ -z "$absent" ] || ! grep -q "^$absent:" <<<"$help" ||
    fail "$name --help ($texts) is also in another language"
  grep -q "man $name\$" <<<"$help" || fail "$name --help does not name its manual page"
  if [ "$kind" = keyboard ]; then
    for key in Alt+Enter Ctrl+S Ctrl+C; do
      grep -q "^  $key " <<<"$help" || fail "$name --help does not name $key"
    done
  fi
  if [ "$sound" = 1 ]; then
    grep -q "ALSOFT_DRIVERS=null $name\$" <<<"$help" ||
      fail "$name --help does not say how to run it without sound"
  else
    ! grep -q ALSOFT_DRIVERS <<<"$help" || fail "$name plays no sound, but --help speaks of it"
  fi

  run "$path" --version
  code=$?
  [ $code -eq 0 ] || fail "$name --version: exit code $code; $(cat "$work/err")"
  [ "$(cat "$work/out")" = "$name (screen-programs) $version" ] ||
    fail "$name --version: '$(cat "$work/out")'"
  [ ! -s "$work/err" ] || fail "$name --version wrote to standard error: $(cat "$work/err")"

  # Refused, each with one line that names it: an unknown option, a word,
  # a bad one after a good one, and one with a line break in it.
  refused "--frobnicate" --frobnicate
  refused "kelvaro.txt" kelvaro.txt
  refused "--frobnicate" --help --frobnicate
  refused "-?-x" $'-\n-x'
done

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "$# programs: --help, --version and refused arguments as expected"
