#!/usr/bin/env bash
# Runs every fuzz target in BUILD/bin for SECONDS each, from the seed corpus in fuzz/corpus.
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob
for target in "$build"/bin/*_fuzz; do
  name=$(basename "$target")
  work=$(mktemp -d)
  seeds=fuzz/corpus/${name%_fuzz}
  mkdir -p "$work/corpus"
  if [ -d "$seeds" ]; then cp "$seeds"/* "$work/corpus/" 2>/dev/null || true; fi
  echo "-- $name for ${seconds}s"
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
done
