#!/usr/bin/env bash
# Builds what is missing, starts the built editor on the sample town under
# its own Xvfb, does File > Load, selects an object and fits the network,
# and writes the main window with the node editor beside it to
# docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target vantrel vantrel-screenshot sample_town_data

# A program folder of its own, so the user's config.cfg and settings stay as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/bin/vantrel build/bin/map.BMP "$work/"
printf '%s/' "$(cd build/bin/sample-game && pwd)" > "$work/config.cfg"
mkdir -p docs

cd "$work"
xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
  env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/settings" XDG_DATA_HOME="$work/data" \
  bash -c '
    ./vantrel & editor=$!
    status=0
    "$1" "$editor" "$2" || status=$?
    kill "$editor" 2>/dev/null || true
    wait "$editor" 2>/dev/null || true
    exit $status
  ' screenshot "$top/build/bin/vantrel-screenshot" "$top/docs/screenshot.png"
echo "wrote docs/screenshot.png"
