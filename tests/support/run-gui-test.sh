#!/usr/bin/env bash
# Runs one GUI test binary on Mesa's software renderer, under its own Xvfb when
# no display is set.
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
export QT_QPA_PLATFORM=xcb
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$@"
fi
exec "$@"
