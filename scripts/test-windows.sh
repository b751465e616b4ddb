#!/usr/bin/env bash
# Cross-builds the window-free libraries, vantrel-ipl, the generators and the
# window-free tests for 64-bit Windows with mingw-w64, runs the tests under
# wine on a fresh wine prefix, and compares the tool's output with the Linux
# build's byte for byte. Usage: test-windows.sh [LINUX_BUILD] (default build;
# its tools are built there if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

VANTREL_PACKAGES=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 googletest)
install_missing_packages
jobs=$(build_jobs)
linux_build=${1:-build}
started=$SECONDS

WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
export WINE WINESERVER

# A prefix of our own in a temporary folder: no display, no questions, no
# offers to download Mono or Gecko, and no debug chatter.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== Windows: a fresh wine prefix"
# One server for every program, instead of one started and stopped per run;
# it keeps the prefix's services, which wineboot starts here with no output
# to inherit (a test that started them would hold ctest's pipes open).
"$WINESERVER" -p
"$WINE" wineboot --init </dev/null >/dev/null 2>&1

echo "== Windows: cross build"
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DVANTREL_GUI=OFF -DVANTREL_BENCH=OFF -DVANTREL_GTEST_SOURCE=/usr/src/googletest
cmake --build build-windows -j "$jobs"

echo "== Windows: window-free tests under wine"
ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 600 </dev/null

echo "== Windows: vantrel-ipl gives the Linux build's bytes"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DVANTREL_GUI=OFF -DVANTREL_BENCH=OFF
fi
cmake --build "$linux_build" -j "$jobs" --target vantrel-ipl vantrel-gen-sample vantrel-gen-capacity
scripts/compare-windows-output.sh "$linux_build/bin" build-windows/bin </dev/null

echo "== Windows: passed in $((SECONDS - started)) s"
