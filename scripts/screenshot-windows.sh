#!/usr/bin/env bash
# Makes the Windows package, unzips it into a folder of its own, starts its
# vantrel.exe under wine on a fresh prefix and Xvfb, with config.cfg naming
# the package's sample game folder as Windows spells it, does File > Load
# and Fit Network as a user would (vantrel-screenshot, through the X server
# that wine draws on) and writes the window to docs/screenshot-windows.png.
# Usage: screenshot-windows.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
source scripts/deps.sh
source scripts/windows.sh

VANTREL_PACKAGES=(wine wine64 xvfb xauth libgl1-mesa-dri openbox)
install_missing_packages
out=$(realpath -m "${1:-docs/screenshot-windows.png}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scripts/package-windows.sh "$work/vantrel-windows.zip"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(build_jobs)" --target vantrel-screenshot
(cd "$work" && cmake -E tar xf vantrel-windows.zip)

wine_session_start
trap 'wine_session_end; rm -rf "$work"' EXIT
program=$work/vantrel
printf '%s\\' "$("$WINE" winepath -w "$program/sample-game" 2>/dev/null | tr -d '\r\n')" > "$program/config.cfg"
echo "config.cfg: $(cat "$program/config.cfg")"

mkdir -p "$(dirname "$out")"
cd "$program"
"$WINE" vantrel.exe </dev/null >/dev/null 2>&1 & editor=$!
status=0
"$top/build/bin/vantrel-screenshot" "$editor" "$out" || status=$?
kill "$editor" 2>/dev/null || true
wait "$editor" 2>/dev/null || true
[ "$status" -eq 0 ] && echo "wrote $out"
exit "$status"
