#!/usr/bin/env bash
# Writes the seed that reaches the reader's stop at 4,999 objects: 5,000
# objects of the fewest bytes Load's rules take (a type line and twelve
# one-digit node lines), types in turn, about 130 KB.
set -euo pipefail
out=${1:-fuzz/corpus/capacity/capacity_compact.ipl}
{
  printf 'path\n'
  for ((i = 0; i < 5000; i++)); do
    printf '%d\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n' $((i % 3))
  done
  printf 'end\n'
} >"$out"
