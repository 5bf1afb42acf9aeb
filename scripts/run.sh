#!/usr/bin/env bash
# Sets up, builds and runs one program of the collection: scripts/run.sh kelvaro
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}

# The collection's programs, each with the folder its executable is built in.
declare -A folder_of=(
  [kelvaro]=two-worms [belmuth]=light-clock/belmuth [brimvane]=light-clock/brimvane
  [heltrav]=twin-paradox [drisomb]=twin-paradox [ostrelm]=twin-paradox
  [zandrok]=dice-board [osrinda]=celestial [lutrisk]=random-fill [lutrisk-nl]=random-fill
  [pemilo]=zare-rings [pemilo-nl]=zare-rings [caspero]=growth [sokrell]=growth
  [timbero]=fractals [kopelin]=fractals [boravin]=polygons [mordeth]=polygons
  [ulvarin]=angle-stepping [gorvash]=angle-stepping [bistran]=automaton
  [vantrel]=point-viewer [nesqual]=waves [femorla]=collision [yelprin]=paintings
  [parnibo]=paintings [gadrivo]=clock
)

usage() {
  echo "usage: scripts/run.sh PROGRAM" >&2
  echo "programs: $(printf '%s\n' "${!folder_of[@]}" | sort | tr '\n' ' ')" >&2
  exit 2
}
[ $# -eq 1 ] || usage
name=$1
if [ -z "$name" ] || [ -z "${folder_of[$name]+set}" ]; then
  echo "no program named '$name'" >&2
  usage
fi

"$top/scripts/setup.sh"

# One line per step; the whole log stays in the build folder.
mkdir -p "$build"
log="$build/run-build.log"
source "$top/scripts/steps.sh"
: >"$log"
step "Configuring" cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "Building $name" cmake --build "$build" -j "$(nproc)" --target "$name"
exec "$build/${folder_of[$name]}/$name"
