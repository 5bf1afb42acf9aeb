# step WHAT COMMAND...: runs a command of a script as one named step, with
# one line on standard error saying how it went; its output goes to the log
# named by $log, whose end is shown when it fails. Sourced.
step() {
  local what=$1
  shift
  printf '%s ... ' "$what" >&2
  if "$@" >>"$log" 2>&1; then
    echo done >&2
  else
    echo failed >&2
    tail -n 30 "$log" >&2
    echo "(the whole log: $log)" >&2
    exit 1
  fi
}
