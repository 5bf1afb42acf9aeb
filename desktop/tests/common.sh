# What the desktop tests share; sourced. The build hands over PACKAGE_NAME,
# APPSTREAM_ID and ICON_SIZES in the environment.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The README's table of programs: one line per program, its name, a tab and
# what it is ("lutrisk, lutrisk-nl" rows give a line for each).
readme_programs() {  # README
  awk -F'|' '
    /^\| Program \|/ { table = 1; next }
    table && /^\|---/ { next }
    table && /^\|/ {
      what = $3; gsub(/^ +| +$/, "", what)
      n = split($2, names, ",")
      for (i = 1; i <= n; ++i) { gsub(/ /, "", names[i]); print names[i] "\t" what }
      next
    }
    table { exit }
  ' "$1"
}

# Every file an install puts under its prefix, one relative path a line.
expected_files() {  # README
  local name size
  for name in $(readme_programs "$1" | cut -f1); do
    echo "bin/$name"
    echo "share/applications/$name.desktop"
    echo "share/man/man6/$name.6.gz"
    for size in $ICON_SIZES; do echo "share/icons/hicolor/${size}x${size}/apps/$name.png"; done
  done
  echo "share/metainfo/$APPSTREAM_ID.metainfo.xml"
  echo "share/doc/$PACKAGE_NAME/README.md"
  echo "share/doc/$PACKAGE_NAME/changelog.gz"
  echo "share/doc/$PACKAGE_NAME/copyright"
}

# The value of a key of a desktop entry.
entry_value() {  # DESKTOP_FILE KEY
  sed -n "s/^$2=//p" "$1"
}

# A virtual X server of its own on the first free display (it says which
# once it takes connections); DISPLAY points to it.
display_pid=""
start_display() {  # WORK_DIR
  local ready="$1/display-number"
  : >"$ready"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -nolisten unix-abstract -noreset \
    3>"$ready" 2>/dev/null &
  display_pid=$!
  local tries
  for tries in $(seq 300); do
    grep -q '^[0-9]' "$ready" && break
    sleep 0.1
  done
  grep -q '^[0-9]' "$ready" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$ready")"
}
stop_display() {
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null
    wait "$display_pid" 2>/dev/null
    display_pid=""
  fi
}

# Starts the program as its desktop entry says, with the programs of
# BIN_DIR first on the path and sound going nowhere, and checks that its
# window, found by its title, comes up with the class its entry names (as
# both its instance and its class name). Ends the program. Returns 1 when
# no window came.
check_started_window() {  # DESKTOP_FILE BIN_DIR TITLE LOG
  local entry=$1 bin_dir=$2 title=$3 log=$4
  local command class pid window found=0
  command=$(entry_value "$entry" Exec)
  class=$(entry_value "$entry" StartupWMClass)
  # shellcheck disable=SC2086  # the entry's command line, split as its words
  env -u QT_QPA_PLATFORM PATH="$bin_dir:$PATH" ALSOFT_DRIVERS=null $command >"$log" 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null |
    head -n 1)
  if [ -z "$window" ]; then
    fail "$entry: no window titled '$title' from '$command'; its output: $(cat "$log")"
    found=1
  else
    # A window is named before it shows.
    local expected="WM_CLASS(STRING) = \"$class\", \"$class\"" actual
    actual=$(xprop -id "$window" WM_CLASS)
    [ "$actual" = "$expected" ] || fail "$entry: window class [$actual], expected [$expected]"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return $found
}

# The title a program's window has: the keyboard programs' windows are
# untitled; brimvane's form bears its caption.
window_title() {  # NAME
  if [ "$1" = brimvane ]; then echo Brimvane; else echo Untitled; fi
}
