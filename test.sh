#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install_deps.sh test
# Two compilers: the suite is built by g++, the reference it compares its replays with by clang,
# so that a difference between compilers fails the check as a difference between builds does.
CC=gcc CXX=g++ cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVARIN_SANITIZE=ON >/dev/null
cmake --build build-test
# Tests run headless, whatever display the caller has.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A replay must play the same in every build and on every machine. The optimised clang build plays
# every run whose test is named *CrossBuild* and writes its traces; it plays them again with the C
# library's sin, cos, tan, atan and atan2 moved one unit in the last place, which must change
# nothing; then the sanitizer suite compares its own runs with those traces.
CC=clang CXX=clang++ cmake -S . -B build-reference -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
reference_tests=(test_integration)
if compgen -G "tests/stages/*_test.cpp" >/dev/null; then reference_tests+=(test_stages); fi
cmake --build build-reference --target "${reference_tests[@]}" libm_nudge tolvarin tolvarin_datagen
build-reference/tools/tolvarin_datagen build-reference/testdata/dat
rm -rf build-reference/traces && mkdir -p build-reference/traces
unset TOLVARIN_TRACE_REFERENCE TOLVARIN_TRACE_OUT TOLVARIN_LIBM_NUDGED
for t in "${reference_tests[@]}"; do
  TOLVARIN_TRACE_OUT="$PWD/build-reference/traces" \
    "build-reference/tests/$t" --gtest_filter='*CrossBuild*' --gtest_brief=1
done
compgen -G "build-reference/traces/*.trace" >/dev/null \
  || { echo "the optimised build wrote no replay trace to compare with" >&2; exit 1; }
for t in "${reference_tests[@]}"; do
  LD_PRELOAD="$PWD/build-reference/tests/libm_nudge.so" TOLVARIN_LIBM_NUDGED=1 \
    TOLVARIN_TRACE_REFERENCE="$PWD/build-reference/traces" \
    "build-reference/tests/$t" --gtest_filter='*CrossBuild*' --gtest_brief=1
done
export TOLVARIN_TRACE_REFERENCE="$PWD/build-reference/traces"

# Fuzz every loader for a bounded time each (the stage maps, the scripts, the Option files, the
# replays and their list, the pictures, the sounds), seeded from the generated data; any crash,
# hang or sanitizer report fails the run.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVARIN_FUZZ=ON -DTOLVARIN_TESTS=OFF >/dev/null
cmake --build build-fuzz --target stage_map_fuzz stage_map_seeds script_fuzz option_fuzz replay_fuzz \
  picture_fuzz sound_fuzz
rm -rf build-fuzz/seed-dat
build-test/tools/tolvarin_datagen build-fuzz/seed-dat
# Twenty seconds a target; TOLVARIN_FUZZ_SECONDS shortens it for a quick local check.
fuzz/run_fuzzers.sh build-fuzz build-fuzz/seed-dat "${TOLVARIN_FUZZ_SECONDS:-20}"

# The whole suite last, so that its summary closes the output. Every reference trace must have been
# compared by a run of the sanitizer suite, or the cross-build check would pass without checking.
rm -f build-reference/traces/*.compared
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
for trace in build-reference/traces/*.trace; do
  [ -e "$trace.compared" ] || { echo "no run of the sanitizer suite was compared with $trace" >&2; exit 1; }
done
