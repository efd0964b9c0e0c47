#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the game with its data.
# Usage: scripts/setup.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
shift || true

packages=(
  build-essential cmake pkg-config git clang libclang-rt-14-dev
  libsdl2-dev libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libvorbis-dev zlib1g-dev libjpeg-dev libcurl4-openssl-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  xdg-utils libsdl2-tests libsdl2-mixer-dev
  # the locale sources that the comma-locale tests compile a German locale from
  locales
  # the X server that the lost-display test runs the game on and then ends
  xvfb
  # the X fonts that the message box draws with, for the tests that run the game's fatal box
  xfonts-base

)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$top" -B "$top/$build" "$@" > "$top/$build.configure.log" 2>&1 || { cat "$top/$build.configure.log"; exit 1; }
cmake --build "$top/$build" -j "$(nproc)"
