#!/usr/bin/env bash
# Runs every fuzz target in BUILD/bin for SECONDS each, from the seed corpus in
# fuzz/corpus, then once more for a quarter of the time from the capacity-size
# seed alone: its one input takes the fuzzer most of a second, so in the main
# corpus it would starve the small inputs of tries.
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob
run() {
  local target=$1 seeds=$2 seconds=$3
  local name work
  name=$(basename "$target")
  work=$(mktemp -d)
  mkdir -p "$work/corpus"
  # `seeds`: one seed folder, or several separated by spaces.
  local folder
  for folder in $seeds; do
    if [ -d "$folder" ]; then cp "$folder"/* "$work/corpus/" 2>/dev/null || true; fi
  done
  echo "-- $name for ${seconds}s from $seeds"
  # The fuzzer's running commentary goes to a log; only a failure shows it whole.
  # Inputs up to 256 KB, so that the 4,999-object stop (about 130 KB) is in reach.
  if ! "$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      "$work/corpus" </dev/null >"$work/log" 2>&1; then
    tail -n 200 "$work/log"
    echo "-- $name failed" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log" || tail -n 3 "$work/log"
  rm -rf "$work"
}

for target in "$build"/bin/*_fuzz; do
  name=$(basename "$target")
  # The journal's reader: at most 30 s, from its own seeds alone (no IPL file is a journal).
  if [ "$name" = journal_reader_fuzz ]; then
    run "$target" fuzz/corpus/journal_reader $((seconds < 30 ? seconds : 30))
    continue
  fi
  [ "$name" = compare_fuzz ] && continue  # below, on a budget of its own
  # The script runner: at most 30 s, from its own seeds and the example
  # scripts alone (an IPL file is no script).
  if [ "$name" = script_run_fuzz ]; then
    run "$target" "fuzz/corpus/script_run examples/scripts" $((seconds < 30 ? seconds : 30))
    continue
  fi
  run "$target" "fuzz/corpus/${name%_fuzz}" "$seconds"
  run "$target" fuzz/corpus/capacity $(((seconds + 3) / 4))
done

# diff and merge cost more per input than a read: at most 30 s in all, the
# capacity seed's run included.
if [ -x "$build/bin/compare_fuzz" ]; then
  compare_seconds=$((seconds < 24 ? seconds : 24))
  run "$build/bin/compare_fuzz" fuzz/corpus/compare "$compare_seconds"
  run "$build/bin/compare_fuzz" fuzz/corpus/capacity $(((compare_seconds + 3) / 4))
fi
