#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install_deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVARIN_SANITIZE=ON >/dev/null
cmake --build build-test
# Tests run headless, whatever display the caller has.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A replay must play the same in an optimised build: the recorded run's trace from there is
# what the sanitizer build's replay trace test compares its own with.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target test_integration tolvarin_datagen
build-release/tools/tolvarin_datagen build-release/testdata/dat
TOLVARIN_TRACE_OUT="$PWD/build-release/replay_trace.txt" \
  build-release/tests/test_integration --gtest_filter='ReplayTraceTest.*' --gtest_brief=1
export TOLVARIN_TRACE_REFERENCE="$PWD/build-release/replay_trace.txt"

ctest --test-dir build-test --output-on-failure -j "$(nproc)"
