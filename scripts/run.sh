#!/usr/bin/env bash
# Sets up, builds and runs one program: scripts/run.sh kelvaro
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: scripts/run.sh PROGRAM   (for example kelvaro)" >&2
  exit 2
fi
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exe=$(find "${BUILD_DIR:-$top/build}" -type f -name "$1" -perm -u+x | head -n 1)
if [ -z "$exe" ]; then
  echo "no program named $1" >&2
  exit 2
fi
exec "$exe"
