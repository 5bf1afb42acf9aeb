#!/usr/bin/env bash
# Every program's manual page, as the build wrote it: man renders it without
# a warning; it has the parts a manual page has, the exit status 111 and
# ALSOFT_DRIVERS for a program that sounds; and it names every key the
# table of keys (checked against the programs' code by its own test) gives
# for the program, on the screen the table names.
# usage: manual_pages_test.sh MAN_DIR KEYS_TABLE NAME:PATH:KIND:SOUND...
set -uo pipefail
pages=$1
keys=$2
shift 2
source "$(dirname "$0")/common.sh"
[ -f "$keys" ] || { echo "FAIL: no table of keys $keys"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The words the page shows for a key of the table: "any" is any key, or
# any other key where the screen reads others too.
key_words() {  # KEY
  case $1 in
    any) echo "any key|any other key" ;;
    text) echo "text entry" ;;
    entry:*) echo "entry (${1#entry:})" ;;
    Arrow*) echo "${1#Arrow}" ;;
    *) echo "$1" ;;
  esac
}

for program in "$@"; do
  IFS=: read -r name path kind sound <<<"$program"
  page="$pages/$name.6"
  [ -f "$page" ] || { fail "no manual page $page"; continue; }
  [ -f "$page.gz" ] && cmp -s <(gzip -dc "$page.gz") "$page" || fail "$page.gz is not $page"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/text" 2>"$work/warnings"
  [ ! -s "$work/warnings" ] || fail "$name: man warns: $(cat "$work/warnings")"
  text=$(col -b <"$work/text")
  headings=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT "SEE ALSO")
  if [ "$kind" = keyboard ]; then headings+=(KEYS); else headings+=(CONTROLS); fi
  for heading in "${headings[@]}"; do
    grep -qx "$heading" <<<"$text" || fail "$name: its page has no $heading"
  done
  grep -q "^ *$name - " <<<"$text" || fail "$name: its page's NAME is not '$name - ...'"
  if [ "$sound" = 1 ]; then
    for word in ALSOFT_DRIVERS=null 111; do
      grep -qF "$word" <<<"$text" || fail "$name: its page does not name $word"
    done
  fi

  # Each key of the table under its screen's heading, as a tag of its own.
  while IFS= read -r row; do
    # Apart by a separator that is not white space, so that an empty field
    # stays a field.
    IFS=$'\x1f' read -r table_name screen from key does <<<"${row//$'\t'/$'\x1f'}"
    [ "$table_name" = "$name" ] || continue
    words=$(key_words "$key")
    awk -v screen="   ${screen^}" -v keys="$words" '
      BEGIN { n = split(keys, key, "|") }
      $0 == screen { in_screen = 1; next }
      in_screen && /^   [^ ]/ { in_screen = 0 }
      in_screen {
        for (i = 1; i <= n; ++i) {
          tag = "       " key[i]
          if ($0 == tag || index($0, tag " ") == 1) found = 1
        }
      }
      END { exit !found }' <<<"$text" ||
      fail "$name: its page does not name the key '$words' under '${screen^}'"
  done < <(grep -v '^#' "$keys")
done

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "$# manual pages render without warnings and name their programs' keys"
