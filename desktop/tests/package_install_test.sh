#!/usr/bin/env bash
# The package on this machine, as a user has it: installed with apt-get,
# every program in the menu and on the path, two of them (a keyboard
# program and brimvane) started from their menu entries under a virtual
# display, then removed with apt-get, leaving no file of it behind. The
# machine is left as it was found, also when the test fails midway: the
# package goes again, with any package it brought, and so do the caches the
# install's triggers made. It only runs where it may install packages (as
# root, with apt-get) and skips elsewhere, and when the package is
# installed already.
# usage: package_install_test.sh PACKAGE_PATH_FILE README WORK_DIR
set -uo pipefail
path_file=$1
readme=$2
work=$3
source "$(dirname "$0")/common.sh"
readonly skipped=77

skip() {
  echo "skipped: $*"
  exit $skipped
}
[ "$(id -u)" -eq 0 ] || skip "installing packages needs root"
command -v apt-get >/dev/null || skip "no apt-get here"
installed() {  # PACKAGE
  dpkg-query --show --showformat='${Status}' "$1" 2>/dev/null | grep -q " installed$"
}
installed "$PACKAGE_NAME" && skip "$PACKAGE_NAME is installed already; the test would replace it"
deb=$(cat "$path_file" 2>/dev/null)
[ -f "$deb" ] || { echo "FAIL: no package (the package test writes its path to $path_file)"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
export DEBIAN_FRONTEND=noninteractive
# What the install may touch, to compare with afterwards.
watched=(/usr/bin /usr/share/applications /usr/share/icons/hicolor /usr/share/metainfo
         /usr/share/doc /usr/share/man/man6)
snapshot() {  # FILE
  find "${watched[@]}" 2>/dev/null | sort >"$1"
}
packages() {  # FILE
  dpkg-query --show --showformat='${db:Status-Status} ${binary:Package}\n' |
    awk '$1 == "installed" { print $2 }' | sort >"$1"
}
snapshot "$work/files-before"
packages "$work/packages-before"

# The packages the install brought with it go again.
remove_brought() {
  packages "$work/packages-now"
  local brought
  brought=$(comm -13 "$work/packages-before" "$work/packages-now")
  if [ -n "$brought" ]; then
    # shellcheck disable=SC2086  # one word a package
    apt-get purge -y $brought >>"$work/apt.log" 2>&1 || fail "cannot remove $brought"
  fi
}
restore() {
  stop_display
  if installed "$PACKAGE_NAME"; then
    apt-get purge -y "$PACKAGE_NAME" >>"$work/apt.log" 2>&1 || echo "cannot remove $PACKAGE_NAME"
  fi
  remove_brought
  # Caches that the triggers of the install made where there were none.
  snapshot "$work/files-now"
  local file
  comm -13 "$work/files-before" "$work/files-now" | while read -r file; do
    case ${file##*/} in
      mimeinfo.cache | icon-theme.cache) rm -f "$file" ;;
    esac
  done
}
trap restore EXIT

# ---------------------------------------------------------- installed
if ! apt-get install -y "$deb" >"$work/apt.log" 2>&1; then
  tail -n 30 "$work/apt.log"
  echo "FAIL: apt-get install $deb"
  exit 1
fi
installed "$PACKAGE_NAME" || fail "$PACKAGE_NAME is not installed after apt-get install"
for name in $(readme_programs "$readme" | cut -f1); do
  [ "$(command -v "$name")" = "/usr/bin/$name" ] || fail "$name is not on the path"
  [ -f "/usr/share/applications/$name.desktop" ] || fail "$name is not in the menu"
  [ -f "/usr/share/icons/hicolor/48x48/apps/$name.png" ] || fail "$name has no icon"
done
if start_display "$work"; then
  for name in kelvaro brimvane; do
    check_started_window "/usr/share/applications/$name.desktop" /usr/bin \
      "$(window_title "$name")" "$work/$name.log"
  done
  stop_display
else
  fail "no virtual display"
fi

# ------------------------------------------------------------ removed
dpkg-query --listfiles "$PACKAGE_NAME" >"$work/package-files"
if ! apt-get remove -y "$PACKAGE_NAME" >>"$work/apt.log" 2>&1; then
  tail -n 30 "$work/apt.log"
  fail "apt-get remove $PACKAGE_NAME"
fi
state=$(dpkg-query --show --showformat='${db:Status-Status}' "$PACKAGE_NAME" 2>/dev/null)
[ -z "$state" ] || [ "$state" = not-installed ] || fail "after its removal $PACKAGE_NAME is '$state'"
while read -r file; do
  [ -d "$file" ] && continue
  [ ! -e "$file" ] || fail "$file is left behind"
done <"$work/package-files"
# Nothing else new either, once what the install brought has gone, but the
# caches of the menu and the icons, which their triggers keep.
remove_brought
snapshot "$work/files-after"
left=$(comm -13 "$work/files-before" "$work/files-after" | grep -vE '/(mimeinfo|icon-theme)\.cache$')
[ -z "$left" ] || fail "left behind: $left"

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "$deb installed, kelvaro and brimvane started from the menu, removed without a trace"
