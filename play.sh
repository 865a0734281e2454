#!/usr/bin/env bash
# Sets up what is missing, builds the game, prepares a play folder with placeholder data, and plays.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVARIN_TESTS=OFF >/dev/null
cmake --build build

play=build/play
mkdir -p "$play/Option" "$play/ScreenShots" "$play"/replay/{easy,normal,hard,super}
# The placeholder data are made anew whenever the generator has changed since they were written.
if [ ! -f "$play/dat/.generated" ] || [ build/tools/tolvarin_datagen -nt "$play/dat/.generated" ]; then
  rm -rf "$play/dat"
  ./build/tools/tolvarin_datagen "$play/dat"
  touch "$play/dat/.generated"
fi
cd "$play"
exec ../tolvarin
