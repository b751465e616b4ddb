#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on the bundled
# sample game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(build_jobs)"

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
