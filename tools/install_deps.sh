#!/usr/bin/env bash
# Installs the Debian packages that are missing, saying which. With no argument: what building and
# playing the game need. With "test": that, and what the test suite, the fuzzing and the
# benchmarks need on top.
set -euo pipefail

# Building and playing.
play_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libpixman-1-dev libx11-dev libxext-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev libfontconfig-dev
  libsleef-dev libsoxr-dev
  fonts-ipafont-gothic
)
# Testing only: the sanitizer and fuzzing compiler, the test and benchmark frameworks, a display
# server for the window tests, MPFR to check the checked-in angle tables.
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  libmpfr-dev
  xvfb
)

packages=("${play_packages[@]}")
if [ "${1:-}" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
else
  sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
