#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install_deps.sh test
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
unset TOLVARIN_TRACE_REFERENCE
TOLVARIN_TRACE_OUT="$PWD/build-release/replay_trace.txt" \
  build-release/tests/test_integration --gtest_filter='ReplayTraceTest.*' --gtest_brief=1
export TOLVARIN_TRACE_REFERENCE="$PWD/build-release/replay_trace.txt"

# Fuzz the map reader and the stage map load for a bounded time, from a seed corpus of the
# generated stage maps and a few small maps at the loader's limits; any crash or sanitizer
# report fails the run.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVARIN_FUZZ=ON -DTOLVARIN_TESTS=OFF >/dev/null
cmake --build build-fuzz --target stage_map_fuzz stage_map_seeds
rm -rf build-fuzz/seed-dat build-fuzz/corpus
build-test/tools/tolvarin_datagen build-fuzz/seed-dat
mkdir -p build-fuzz/corpus
find build-fuzz/seed-dat -name '*.fmf' -exec cp {} build-fuzz/corpus/ \;
build-fuzz/fuzz/stage_map_seeds build-fuzz/corpus
build-fuzz/fuzz/stage_map_fuzz -max_total_time=30 -timeout=10 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ build-fuzz/corpus 2>build-fuzz/fuzz.log \
  || { tail -n 60 build-fuzz/fuzz.log; echo "fuzzing found a failure; the input is in build-fuzz/" >&2; exit 1; }
tail -n 12 build-fuzz/fuzz.log

# The whole suite last, so that its summary closes the output.
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
