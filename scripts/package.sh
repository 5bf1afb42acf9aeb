#!/usr/bin/env bash
# Sets up, builds and packages the collection as a Debian package, and
# prints the package's path: scripts/package.sh
# The build folder is build-package/, configured without the tests; with
# BUILD_DIR set, that folder is used as it is (configured as scripts/build.sh
# does if it is new), so a build that was tested is packaged as it stands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/setup.sh" >&2

configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${BUILD_DIR:-}" ]; then
  build=$BUILD_DIR
else
  build=$top/build-package
  configure+=(-DBUILD_TESTING=OFF)
fi
if [ -f "$build/CMakeCache.txt" ] && grep -q '^SANITIZE:STRING=.' "$build/CMakeCache.txt"; then
  echo "$build is a sanitized build, which is for the tests alone: give another BUILD_DIR" >&2
  exit 1
fi

# One line per step on standard error; the whole log stays in the build
# folder, and standard output has the package's path alone.
mkdir -p "$build"
log="$build/package.log"
: >"$log"
source "$top/scripts/steps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  step "Configuring" cmake -S "$top" -B "$build" "${configure[@]}"
fi
step "Building" cmake --build "$build" -j "$(nproc)"
step "Packaging" cpack --config "$build/CPackConfig.cmake" -B "$build/package"
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log"
