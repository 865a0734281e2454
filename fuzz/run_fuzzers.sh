#!/usr/bin/env bash
# run_fuzzers.sh BUILD DAT SECONDS: runs every fuzz target for SECONDS each, seeded from the
# generated data tree DAT; any crash, hang or sanitizer report stops it with the input kept in
# BUILD/fuzz-out/NAME/.
set -euo pipefail
build=$(realpath "$1") dat=$2 seconds=$3
out="$(realpath "$build")/fuzz-out"
rm -rf "$out" && mkdir -p "$out"

seed() {  # seed NAME FILE...: a fresh corpus for one target
  local name=$1; shift
  mkdir -p "$out/$name/corpus"
  for f in "$@"; do cp "$f" "$out/$name/corpus/$(echo "$f" | tr / _)"; done
}

mapfile -t maps < <(find "$dat" -name '*.fmf')
seed stage_map_fuzz "${maps[@]}"
"$build/fuzz/stage_map_seeds" "$out/stage_map_fuzz/corpus"
mapfile -t scripts < <(find "$dat" -name '*.txt')
seed script_fuzz "${scripts[@]}"
mkdir -p "$out/option_fuzz/corpus"
for v in '41\r\n' '0\r\n' '-32768\r\n' '2147483647\r\n' ' +7 ' '99999999999999999999\r\n'; do
  printf -- "$v" > "$out/option_fuzz/corpus/$(printf -- '%s' "$v" | md5sum | cut -c1-8)"
done
mapfile -t replays < <(find "$dat" -name '*.rpy')
seed replay_fuzz "${replays[@]}"
printf 'normal_000001000.rpy\nnormal_000001000_2.rpy\n.rpy\nx.RPY\n' > "$out/replay_fuzz/corpus/names"
# The small pictures and sounds: a fuzzer spends its time best on short inputs.
mapfile -t pictures < <(find "$dat" \( -name '*.png' -o -name '*.bmp' \) -size -6k)
seed picture_fuzz "${pictures[@]}"
mapfile -t sounds < <(find "$dat" \( -name '*.wav' -o -name '*.ogg' \) -size -16k)
seed sound_fuzz "${sounds[@]}"

declare -A max_len=([replay_fuzz]=8192 [picture_fuzz]=8192 [sound_fuzz]=16384)
for target in stage_map_fuzz script_fuzz option_fuzz replay_fuzz picture_fuzz sound_fuzz; do
  dir="$out/$target"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1
        -artifact_prefix="$dir/")
  [ -n "${max_len[$target]:-}" ] && args+=(-max_len="${max_len[$target]}")
  if ! "$build/fuzz/$target" "${args[@]}" "$dir/corpus" > "$dir/log" 2>&1; then
    tail -n 60 "$dir/log"
    echo "$target found a failure; the input is in $dir/" >&2
    exit 1
  fi
  echo "$target: $(grep -E '^stat::number_of_executed_units' "$dir/log" | awk '{print $2}') inputs, no failure"
done
