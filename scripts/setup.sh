#!/usr/bin/env bash
# Installs the Debian packages the collection needs to build, run, test and
# package, skipping those already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  freeglut3-dev libglew-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  libopenal-dev libopenal1
  console-data
  qt6-base-dev fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libsdl1.2-dev libsdl-gfx1.2-dev
  libxtst-dev xvfb xauth xdotool imagemagick x11-apps x11-utils sox
  dpkg-dev desktop-file-utils appstream lintian man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing the packages the programs need: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
