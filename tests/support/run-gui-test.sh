#!/usr/bin/env bash
# Runs one GUI test binary on Mesa's software renderer, under its own Xvfb when
# no display is set. With --window-manager first, openbox manages the
# display's windows while the test runs, as a user's desktop does.
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
export QT_QPA_PLATFORM=xcb
wm=()
if [ "${1:-}" = "--window-manager" ]; then
  wm=(--window-manager)
  shift
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$0" "${wm[@]}" "$@"
fi
if [ ${#wm[@]} -eq 0 ]; then
  exec "$@"
fi
# A private config: no session, no autostart, nothing of the user's.
config=$(mktemp -d)
trap 'kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" openbox --sm-disable &
wm_pid=$!
# openbox owns the screen's WM selection once it manages windows.
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.05
done
export VANTREL_WINDOW_MANAGER=openbox
"$@"
