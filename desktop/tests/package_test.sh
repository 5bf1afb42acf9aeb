#!/usr/bin/env bash
# The Debian package that scripts/package.sh makes of the tested build: its
# control fields; its files, which are the install's and nothing else (no
# test program); no path of the build or the checkout inside it; stripped
# programs without a run path; and a dependency for every library the
# programs load. Leaves the package's path in WORK_DIR/package-path for the
# test that installs it.
# usage: package_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -uo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
work=$3
source "$(dirname "$0")/common.sh"
readme="$source_dir/README.md"

rm -rf "$work"
mkdir -p "$work"
if ! deb=$(BUILD_DIR="$build" "$source_dir/scripts/package.sh" 2>"$work/package.err"); then
  cat "$work/package.err"
  echo "FAIL: scripts/package.sh"
  exit 1
fi
if [ ! -f "$deb" ]; then
  echo "FAIL: scripts/package.sh printed '$deb', which is no file"
  exit 1
fi
echo "$deb" >"$work/package-path"

# ------------------------------------------------------ control fields
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$PACKAGE_NAME" ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
for name in Version Maintainer Description Section Priority Depends; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done

# ------------------------------------------------------------ its files
expected_files "$readme" | sed 's|^|usr/|' | sort >"$work/expected"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort \
  >"$work/contents"
if ! diff "$work/expected" "$work/contents" >"$work/files.diff"; then
  fail "the package's files differ from the install's (< missing, > unexpected):
$(grep '^[<>]' "$work/files.diff")"
fi
root="$work/root"
dpkg-deb --extract "$deb" "$root"
for path in "$build" "$source_dir"; do
  found=$(grep -rlF -- "$path" "$root")
  [ -z "$found" ] || fail "files that name $path: $found"
done

# -------------------------------------------- programs and dependencies
depends=$(field Depends)
depends_on() {  # PACKAGE: whether the Depends line names it
  [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]
}
# The package that holds a library (dpkg knows some under /lib, others
# under /usr/lib), asked once a library.
declare -A owners
package_of() {  # LIBRARY_PATH
  local path=$1 candidate
  if [ -z "${owners[$path]+known}" ]; then
    owners[$path]=""
    for candidate in "$path" "${path#/usr}" "/usr$path"; do
      owners[$path]=$(dpkg-query --search "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1)
      [ -n "${owners[$path]}" ] && break
    done
  fi
  [ -n "${owners[$path]}" ]
}
for program in "$root"/usr/bin/*; do
  name=${program##*/}
  sections=$(readelf --section-headers --wide "$program")
  if grep -qE '\.symtab|\.debug_' <<<"$sections"; then fail "$name is not stripped"; fi
  dynamic=$(readelf --dynamic "$program")
  if grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic"; then fail "$name has a run path"; fi
  libraries=$(ldd "$program")
  for needed in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic"); do
    path=$(awk -v lib="$needed" '$1 == lib && $2 == "=>" { print $3 }' <<<"$libraries")
    if [ -z "$path" ] || [ "$path" = "not" ]; then
      fail "$name needs $needed, which is not found here"
      continue
    fi
    if package_of "$path"; then
      owner=${owners[$path]}
    elif package_of "$(realpath "$path")"; then
      owner=${owners[$(realpath "$path")]}
    else
      fail "$name needs $path, which no package holds"
      continue
    fi
    depends_on "$owner" || fail "$name needs $needed of $owner, which Depends lacks: $depends"
  done
done

if [ $failures -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "$deb: $(wc -l <"$work/contents") files, Depends: $depends"
