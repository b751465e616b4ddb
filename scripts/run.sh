#!/usr/bin/env bash
# Installs what is missing, builds the editor, and starts it on the bundled
# sample game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the editor, vantrel-ipl and the sample town's files: the tests and
# benchmarks are most of the build and wait for scripts/test.sh.
cmake --build build -j "$(build_jobs)" --target vantrel vantrel-ipl sample_town_data

bin=build/bin
# config.cfg holds the game folder; point it at the sample town the first time.
if [ ! -s "$bin/config.cfg" ]; then
  printf '%s/' "$(cd "$bin/sample-game" && pwd)" > "$bin/config.cfg"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "vantrel needs a display: no DISPLAY is set, so the editor was built but not started." >&2
  echo "Start it later with: $bin/vantrel" >&2
  exit 1
fi
cd "$bin"
exec ./vantrel
