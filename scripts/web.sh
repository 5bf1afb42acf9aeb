#!/usr/bin/env bash
# The browser edition of the keyboard programs.
#
#   scripts/web.sh              set up and build the site into build-web/site/
#   scripts/web.sh serve [PORT] the same, then serve the site on 127.0.0.1
#                               (port 8000 unless given)
#   scripts/web.sh test         the same, then the browser edition's tests:
#                               the replays under node and the pages in
#                               headless Chromium (and, opened from disk,
#                               in Firefox)
#   scripts/web.sh bench [...]  the same build, then the browser benchmark
#                               in headless Chromium (pace, share of a core,
#                               key to canvas, start); its options are
#                               screen/web/tests/bench.mjs's. Not a test:
#                               it prints a table of figures.
#
# The site is plain files: copy build-web/site/ to any web server, or give
# its download (build-web/site/screen-programs.zip) to whoever has none.
# Set BUILD_WEB_DIR to build elsewhere. The packages it needs (Debian's
# emscripten, node and zip, and for the tests chromium, firefox-esr, unzip
# and the npm package puppeteer-core) are installed with apt-get and npm,
# through sudo when not run as root.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_WEB_DIR:-$top/build-web}

usage() {
  echo "usage: scripts/web.sh [serve [PORT] | test | bench [OPTION...]]" >&2
  exit 2
}
command=${1:-build}
case $command in
  build) [ $# -le 1 ] || usage ;;
  serve) [ $# -le 2 ] || usage ;;
  test) [ $# -eq 1 ] || usage ;;
  bench) ;;
  *) usage ;;
esac
port=${2:-8000}
if [ "$command" = serve ] && ! [[ $port =~ ^[0-9]+$ && $port -ge 1 && $port -le 65535 ]]; then
  echo "scripts/web.sh: the port must be a number from 1 to 65535: $port" >&2
  exit 2
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
install_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing the packages the browser edition needs: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# emscripten's tools find their node modules (acorn) there also when the
# node on the PATH is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

build_site() {
  install_packages emscripten nodejs cmake make console-data zip
  mkdir -p "$build"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 ||
      { cat "$build/configure.log" >&2; exit 1; }
  fi
  cmake --build "$build" -j "$(nproc)"
}

case $command in
  build)
    build_site
    echo "The site is in $build/site/ (scripts/web.sh serve shows it)."
    ;;
  serve)
    build_site
    exec node "$top/screen/web/serve.mjs" "$build/site" "$port"
    ;;
  test | bench)
    install_packages chromium firefox-esr unzip
    build_site
    (cd "$top/screen/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
    if [ "$command" = bench ]; then
      shift
      BUILD_WEB=$build exec node "$top/screen/web/tests/bench.mjs" "$@"
    fi
    cd "$build"
    exec ctest --output-on-failure -j "$(nproc)" --timeout 900
    ;;
esac
