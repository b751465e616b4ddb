#!/usr/bin/env bash
# Runs vantrel-ipl from a Linux build and from a Windows build (under wine) on
# a table of files and fails on any byte of difference: standard output,
# standard error, exit status and the file export writes. The generators'
# files are compared too. Usage: compare-windows-output.sh LINUX_BIN WINDOWS_BIN
# with WINE naming the wine program and WINEPREFIX set up.
set -euo pipefail
linux_bin=$(cd "$1" && pwd)
windows_bin=$(cd "$2" && pwd)
examples=$(cd "$(dirname "$0")/../examples/scripts" && pwd)
: "${WINE:?WINE names the wine program}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir linux windows inputs

# Both builds are run from this folder on the same relative names, so the
# file names they print are the same.
run_linux() { "$linux_bin/$1" "${@:2}"; }
run_windows() { "$WINE" "$windows_bin/$1.exe" "${@:2}"; }

echo "-- the generators' files"
run_linux vantrel-gen-sample linux/sample
run_windows vantrel-gen-sample windows/sample
cmp linux/sample/data/maps/paths.ipl windows/sample/data/maps/paths.ipl
for seed in 1 20240601; do
  run_linux vantrel-gen-capacity "$seed" "linux/capacity-$seed.ipl"
  run_windows vantrel-gen-capacity "$seed" "windows/capacity-$seed.ipl"
  cmp "linux/capacity-$seed.ipl" "windows/capacity-$seed.ipl"
done

echo "-- the inputs"
cp linux/sample/data/maps/paths.ipl inputs/sample-town.ipl
cp linux/capacity-1.ipl inputs/capacity-1.ipl
cp linux/capacity-20240601.ipl inputs/capacity-20240601.ipl
zero=$'\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0'
{
  printf 'inst\nend\npath\n1, -1\n\t1, -1, 0, 1600, -800, 1.6, 2, 0, 0, 0, 0, 0.5\n'
  printf '# between nodes\n\t2, 0, 0, 1e39, 0x10, nan, 0, 0, 0, 0, 0, 0\n'
  for _ in $(seq 10); do printf '%s\n' "$zero"; done
  printf 'end\n'
} >inputs/lf-odd-values.ipl
{
  printf '# made for the comparison\r\ninst\r\nend\r\npath\r\n'
  printf '1, -1\r\n\t1, -1, 0, 0, 0, 144, 0, 1, 1, 1.5, 0, 1\r\n\t1, 0, 0, 320, 0, 144, 0, 1, 1, 0, 0, 1\r\n'
  for _ in $(seq 10); do printf '%s\r\n' "$zero"; done
  printf '0, -1\r\n\t1, 12, 0, 800, 800, 144, 0, 1, 1, 0, 0, 1\r\n'
  for _ in $(seq 11); do printf '%s\r\n' "$zero"; done
  printf 'end\r\n'
} >inputs/crlf-with-findings.ipl
{
  printf 'path\r\n'
  for k in $(seq 0 4999); do
    printf '0, -1\r\n\t1, -1, 0, %d, %d, 0, 0, 1, 1, 0, 0, 1\r\n' $((k % 100 * 48)) $((k / 100 * 48))
    for _ in $(seq 11); do printf '%s\r\n' "$zero"; done
  done
  printf 'end\r\n'
} >inputs/beyond-capacity.ipl
cp "$examples/objects_csv.lua" "$examples/mirror.lua" inputs/
printf 'network.objects[1].nodes[0].x = 1.5\nerror(string.format("%%.3f %%g", 1 / 3, 2 ^ 70))\n' >inputs/fails.lua
printf 'inst\r\nend\r\n' >inputs/no-path-section.ipl
printf 'path\r\n1, -1\r\n\t1, -1, 0, abc' >inputs/cut-short.ipl

# One case per line: a name and the arguments; OUT stands for the file export writes.
compare() {
  local name=$1
  shift
  local side status
  for side in linux windows; do
    local args=("${@//OUT/$side/$name.out.ipl}")
    set +e
    "run_$side" vantrel-ipl "${args[@]}" >"$side/$name.stdout" 2>"$side/$name.stderr" </dev/null
    status=$?
    set -e
    echo "$status" >"$side/$name.status"
  done
  for part in stdout stderr status out.ipl; do
    if [ -e "linux/$name.$part" ] || [ -e "windows/$name.$part" ]; then
      if ! cmp -s "linux/$name.$part" "windows/$name.$part"; then
        echo "DIFFERENT: vantrel-ipl $* ($part)" >&2
        diff <(head -c 2000 "linux/$name.$part") <(head -c 2000 "windows/$name.$part") | head -20 >&2 || true
        return 1
      fi
    fi
  done
  echo "same bytes: vantrel-ipl $* (exit $(cat "linux/$name.status"))"
}

cases=0
for file in inputs/*.ipl inputs/missing.ipl; do
  base=$(basename "$file" .ipl)
  compare "$base-dump" dump "$file"
  compare "$base-dump-import" dump --import "$file"
  compare "$base-check" check "$file"
  compare "$base-check-json" check --json "$file"
  compare "$base-export" export "$file" OUT
  cases=$((cases + 5))
done
# Scripts: numbers as Lua prints them, what they write, and their errors.
compare run-csv run inputs/objects_csv.lua inputs/capacity-1.ipl
compare run-mirror run inputs/mirror.lua inputs/sample-town.ipl -o OUT -- x 100
compare run-error run inputs/fails.lua inputs/sample-town.ipl -o OUT
cases=$((cases + 3))
compare usage-none
compare usage-unknown frobnicate
compare usage-check check --yaml inputs/sample-town.ipl
echo "-- $((cases + 3)) runs gave the same bytes on Linux and under wine"
