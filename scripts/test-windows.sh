#!/usr/bin/env bash
# Cross-builds the editor, vantrel-ipl, the generators and the tests for
# 64-bit Windows with mingw-w64 against a static Qt built from Debian's own
# source (scripts/build-qt-windows.sh, cached), runs the tests under wine on a
# fresh wine prefix and an Xvfb display of their own, and compares the tool's
# output with the Linux build's byte for byte, and makes and checks the zip.
# Usage: test-windows.sh [LINUX_BUILD] (default build; its tools are built
# there if missing). VANTREL_WINDOWS_GUI_TESTS, a ;-list of GUI test
# programs, builds and runs only those (default: all); VANTREL_WINDOWS_GUI_SKIP,
# a ctest -E pattern, leaves GUI tests out (default: none).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows.sh

VANTREL_PACKAGES=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 googletest xvfb xauth libgl1-mesa-dri openbox)
install_missing_packages
jobs=$(build_jobs)
linux_build=${1:-build}
started=$SECONDS

echo "== Windows: a fresh wine prefix on a display of its own"
wine_session_start

echo "== Windows: Qt and the cross build"
windows_build

echo "== Windows: window-free tests under wine"
ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 600 -LE gui </dev/null

echo "== Windows: GUI tests under wine"
ctest --test-dir build-windows --output-on-failure -L gui ${VANTREL_WINDOWS_GUI_SKIP:+-E "$VANTREL_WINDOWS_GUI_SKIP"} </dev/null

echo "== Windows: vantrel-ipl gives the Linux build's bytes"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DVANTREL_GUI=OFF -DVANTREL_BENCH=OFF
fi
cmake --build "$linux_build" -j "$jobs" --target vantrel-ipl vantrel-gen-sample vantrel-gen-capacity
scripts/compare-windows-output.sh "$linux_build/bin" build-windows/bin </dev/null

echo "== Windows: the package a modder unzips"
# Its programs are built above; packing and checking it takes seconds.
scripts/package-windows.sh build-windows/vantrel-windows.zip </dev/null >/dev/null

echo "== Windows: passed in $((SECONDS - started)) s"
