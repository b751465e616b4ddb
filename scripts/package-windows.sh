#!/usr/bin/env bash
# Makes vantrel-windows.zip: one folder "vantrel" holding vantrel.exe,
# vantrel-ipl.exe, map.BMP, README-Windows.txt (what a modder reads first),
# the full README and a sample game folder, all made by
# our own build and generators. Unzipped anywhere on Windows, vantrel.exe
# runs from there and asks once for the game's gta-vc.exe.
# Usage: package-windows.sh [OUT.zip] (default vantrel-windows.zip at the top).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows.sh

VANTREL_PACKAGES=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix googletest)
install_missing_packages
out=$(realpath -m "${1:-vantrel-windows.zip}")

windows_build vantrel vantrel-ipl vantrel-sample-game
# The sample town and its ground picture come from the Linux generators:
# their files are the Windows build's byte for byte (scripts/test-windows.sh).
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(build_jobs)" --target vantrel-gen-sample vantrel-gen-map

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/vantrel
mkdir -p "$folder"
cp build-windows/bin/vantrel.exe build-windows/bin/vantrel-ipl.exe "$folder/"
# The symbols stay in the build; the package carries the programs alone.
x86_64-w64-mingw32-strip "$folder/vantrel.exe" "$folder/vantrel-ipl.exe"
build/bin/vantrel-gen-map "$folder/map.BMP"
build/bin/vantrel-gen-sample "$folder/sample-game"
# The sample's gta-vc.exe: our Windows stand-in, which says it is one.
cp build-windows/bin/sample-game/gta-vc.exe "$folder/sample-game/"
x86_64-w64-mingw32-strip "$folder/sample-game/gta-vc.exe"
# CR LF, so that Notepad shows the lines: the modder's README first, the
# full one beside it.
sed 's/\r\{0,1\}$/\r/' docs/README-Windows.txt > "$folder/README-Windows.txt"
sed 's/\r\{0,1\}$/\r/' README.md > "$folder/README.md"

rm -f "$out"
(cd "$stage" && cmake -E tar cf "$out" --format=zip vantrel)
echo "wrote $out:"
(cd "$stage" && find vantrel -type f -printf '  %p (%s bytes)\n' | sort)
scripts/check-windows-package.sh "$out"
