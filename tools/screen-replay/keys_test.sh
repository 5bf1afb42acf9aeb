#!/usr/bin/env bash
# Checks cmake/keys.tsv against a program: for every row of PROGRAM it replays
# the row's "from" keys followed by its key, and the "from" keys alone, both to
# the same virtual second, and wants them to differ (in the final screen, the
# sound log or the outcome). For an entry: row it types a sample of the
# characters, then Enter; for an "any" row, a key not listed on that screen.
# The other way round, on every screen without an "any" row and without an
# entry, a few keys that the table does not list must change nothing.
# usage: keys_test.sh SCREEN_REPLAY KEYS_TSV PROGRAM WORK_DIR
set -uo pipefail
set -f  # keys such as * are words, not patterns
replay=$(realpath "$1")
table=$(realpath "$2")
program=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 2

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A KeyboardEvent.key name (as the table writes it) in the replayer's syntax.
replay_key() {
  case "$1" in
    Escape) echo Esc ;;
    ArrowUp) echo Up ;;
    ArrowDown) echo Down ;;
    ArrowLeft) echo Left ;;
    ArrowRight) echo Right ;;
    PageUp) echo PgUp ;;
    PageDown) echo PgDn ;;
    Insert) echo Ins ;;
    Delete) echo Del ;;
    *) echo "$1" ;;
  esac
}

# The last timed group of some keys: its second, or 0.
last_second() {  # keys
  local last=0 word
  for word in $1; do
    case "$word" in @*) last=${word#@} ;; esac
  done
  echo "$last"
}

plus() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }

# One run; its outcome, screen and sound in one file.
run() {  # name, keys, until
  "$replay" "$program" --keys "$2" --until "$3" --screen "$1.screen" --sound "$1.sound" \
    >"$1.out" 2>/dev/null
  cat "$1.out" "$1.sound" "$1.screen" >"$1.all"
}

declare -A baseline  # "from|until" -> the name of the run of the from keys alone
runs=0
base=""
# Starts the run of the from keys alone, in the background, unless it was
# made before; sets base to its name.
base_run() {  # from, until
  local id="$1|$2"
  if [ -z "${baseline[$id]:-}" ]; then
    runs=$((runs + 1))
    baseline[$id]="base$runs"
    run "base$runs" "$1" "$2" &
  fi
  base=${baseline[$id]}
}

# The rows of the program: screen, from, key.
mapfile -t rows < <(awk -F'\t' -v p="$program" '$1 == p { print $2 "\037" $3 "\037" $4 }' "$table")
if [ "${#rows[@]}" -eq 0 ]; then
  echo "FAIL: no rows for $program in $table" >&2
  exit 1
fi

declare -A listed has_any has_entry screen_from
for row in "${rows[@]}"; do
  IFS=$'\037' read -r screen from key <<<"$row"
  listed["$screen|$key"]=1
  case "$key" in
    any) has_any[$screen]=1 ;;
    entry:*) has_entry[$screen]=1 ;;
  esac
  # The first row's from keys lead to the screen; a later row may have its
  # own, where its key acts only after others.
  [ -n "${screen_from[$screen]+set}" ] || screen_from[$screen]=$from
done

# The key an "any" row tries: one that the screen does not list.
any_sample() {  # screen
  local k
  for k in x q k Tab F12; do
    if [ -z "${listed["$1|$k"]:-}" ]; then echo "$k"; return; fi
  done
}

# What an entry row types: a digit other than 0 if it takes one, otherwise
# its first character.
entry_sample() {  # chars
  case "$1" in
    *5*) echo "5" ;;
    *) echo "${1:0:1}" ;;
  esac
}

# Whether the keys typed after the from keys change something by a second.
differs() {  # from, typed, until
  local name
  base_run "$1" "$3"
  runs=$((runs + 1))
  name="run$runs"
  run "$name" "$1 $2" "$3"
  wait
  ! cmp -s "$base.all" "$name.all"
}

# The keys must change something: typed as soon as the screen looks at the
# keyboard, looked at 100, 50 and 25 seconds on; failing that, typed 3 seconds
# into the screen (a key that cuts a pause short, or starts an animation
# over).
effects() {  # screen, from, typed keys, what
  local last later stop
  last=$(last_second "$2")
  for stop in 100 50 25; do
    differs "$2" "$3" "$(plus "$last" "$stop")" && return
  done
  later="@$(plus "$last" 3) $3"
  for stop in 100 50 25; do
    differs "$2" "$later" "$(plus "$last" "$stop")" && return
  done
  fail "$program, $1 (from \"$2\"): $4 [$3] changes nothing"
}

checked=0
for row in "${rows[@]}"; do
  IFS=$'\037' read -r screen from key <<<"$row"
  case "$key" in
    any) typed=$(any_sample "$screen") ;;
    entry:*) typed="$(entry_sample "${key#entry:}") Enter" ;;
    *) typed=$(replay_key "$key") ;;
  esac
  effects "$screen" "$from" "$typed" "key $key"
  checked=$((checked + 1))
done

# Keys the table does not list, on the screens that take only listed keys:
# of these, the keys of a keyboard that the runtime passes on.
unlisted_keys="Enter Escape Space Tab Backspace ArrowUp ArrowDown ArrowLeft ArrowRight
  PageUp PageDown Home End Insert Delete F1 F2 F3 F4 F5 F6 F9 F10 F12
  0 1 2 3 4 5 6 7 8 9 + - * / . , a b c d e i l m n o p q r s t u w x y z A S Y"

unlisted=0
for screen in "${!screen_from[@]}"; do
  [ -n "${has_any[$screen]:-}" ] && continue
  [ -n "${has_entry[$screen]:-}" ] && continue
  from=${screen_from[$screen]}
  until=$(plus "$(last_second "$from")" 100)
  base_run "$from" "$until"
  # The keys' runs four at a time, then each compared with the from keys'.
  names=()
  keys=()
  for k in $unlisted_keys; do
    [ -n "${listed["$screen|$k"]:-}" ] && continue
    runs=$((runs + 1))
    names+=("run$runs")
    keys+=("$k")
    run "run$runs" "$from $(replay_key "$k")" "$until" &
    if [ $((${#names[@]} % 4)) -eq 0 ]; then wait; fi
    unlisted=$((unlisted + 1))
  done
  wait
  for i in "${!names[@]}"; do
    if ! cmp -s "$base.all" "${names[$i]}.all"; then
      fail "$program, $screen (from \"$from\"): the key [${keys[$i]}], not in the table, changes something by second $until"
    fi
  done
done

echo "$program: $checked rows, $unlisted unlisted keys, $runs runs, $failures failures"
[ "$failures" -eq 0 ]
