# Sourced by the Windows scripts (after deps.sh): the cross build against the
# static Qt, and a wine session of our own on a display of its own.

# Configures and builds TARGETS... of the Windows tree build-windows against
# the cached static Qt (built first when missing). VANTREL_WINDOWS_GUI_TESTS,
# a ;-list of GUI test programs, builds and registers only those.
windows_build() {
  local qt lua toolchain
  qt=$(scripts/build-qt-windows.sh)
  lua=$(scripts/build-lua-windows.sh)
  # Qt's toolchain file finds the static Qt and hands on to ours; a tree
  # configured with another toolchain starts afresh.
  toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
  if [ -f build-windows/CMakeCache.txt ] &&
     ! grep -qx "CMAKE_TOOLCHAIN_FILE:[A-Z]*=$toolchain" build-windows/CMakeCache.txt; then
    rm -rf build-windows
  fi
  # Configured each time: the set of GUI test programs may have changed.
  cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DVANTREL_BENCH=OFF -DVANTREL_GTEST_SOURCE=/usr/src/googletest \
    -DVANTREL_LUA_ROOT="$lua" \
    "-DVANTREL_WINDOWS_GUI_TESTS=${VANTREL_WINDOWS_GUI_TESTS:-}" >/dev/null
  cmake --build build-windows -j "$(build_jobs)" ${1:+--target "$@"}
}

# Starts a fresh wine prefix in a temporary folder and an Xvfb display for
# it, both gone again when the calling script exits: no questions, no offers
# to download Mono or Gecko, no debug chatter. Wine's OpenGL reaches Mesa's
# software renderer through GLX.
wine_session_start() {
  WINE=/usr/lib/wine/wine64
  [ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
  WINESERVER=/usr/lib/wine/wineserver64
  [ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine.XXXXXX")
  export WINE WINESERVER WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
  unset WAYLAND_DISPLAY
  wine_xvfb_pid=
  wine_wm_pid=
  trap wine_session_end EXIT
  trap 'exit 130' INT TERM

  local display_file=$WINEPREFIX.display
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  wine_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(cat "$display_file")
  export DISPLAY
  rm -f "$display_file"
  # A window manager, as a desktop has: wine waits up to two seconds for one
  # to take each window it hides or closes.
  openbox --sm-disable >/dev/null 2>&1 &
  wine_wm_pid=$!

  # One server for every program, instead of one started and stopped per
  # run; it keeps the prefix's services, which wineboot starts here with no
  # output to inherit (a test that started them would hold ctest's pipes open).
  "$WINESERVER" -p
  "$WINE" wineboot --init </dev/null >/dev/null 2>&1
}

wine_session_end() {
  "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  [ -z "${wine_wm_pid:-}" ] || kill "$wine_wm_pid" 2>/dev/null || true
  [ -z "${wine_xvfb_pid:-}" ] || kill "$wine_xvfb_pid" 2>/dev/null || true
}
