#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full suite (GUI
# tests under Xvfb when there is no display), the same suite again under a
# decimal-comma locale, the window-free and the GUI tests under ASan and
# UBSan, the file reader's fuzz targets for a bounded time, and the Windows
# build of the editor, the tool and the tests under wine (Qt for Windows
# built from Debian's source the first time, then taken from the cache).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing_packages
ensure_locale de_DE.UTF-8
jobs=$(build_jobs)

# Qt for Windows takes longest of all on a fresh machine. It builds in the
# background at the lowest priority, on the cores that the serial GUI runs
# leave idle; the Windows stage waits for it (a cached Qt is reused at once).
qt_log=$(mktemp "${TMPDIR:-/tmp}/vantrel-qt-windows.XXXXXX")
# In a session of its own so that it can be stopped whole; where the kernel
# groups the scheduling by session (autogroup), that group's weight is set low too.
setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 19 scripts/build-qt-windows.sh' \
  >"$qt_log" 2>&1 </dev/null &
qt_build=$!
stop_qt_build() {
  [ -z "${qt_build:-}" ] || kill -- "-$qt_build" 2>/dev/null || true
  rm -f "$qt_log"
}
trap stop_qt_build EXIT

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== tests under de_DE.UTF-8"
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j "$jobs" -LE bench

echo "== file-handling tests as an unprivileged user"
# Root writes through permission bits and may make devices, so faults of modes
# and rights show only to a user: the model, tool, backup and file command tests run
# again as one (scripts/test-as-user.sh, which can be run alone).
bash scripts/test-as-user.sh build

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# One tree for both runs. Leaks are checked in the window-free tests only: Qt
# and Mesa keep allocations until exit.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVANTREL_GUI=ON -DVANTREL_BENCH=OFF -DVANTREL_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE gui
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L gui

echo "== fuzzing the reader"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_GUI=OFF -DVANTREL_BENCH=OFF -DVANTREL_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
scripts/fuzz.sh build-fuzz "${VANTREL_FUZZ_SECONDS:-60}"

echo "== Windows build under wine"
echo "== Windows: waiting for Qt, built in the background since the start ($SECONDS s ago)"
wait "$qt_build" || echo "the background build of Qt failed; the Windows stage builds it again" >&2
qt_build=
grep '^== ' "$qt_log" || true
# Each Windows GUI test program costs a link against the static Qt and about
# 25 s under wine, mostly starting up. Run here: those whose behaviour
# depends on the system (the key state and native key codes, GL through
# wine, the path form of config.cfg and the dialogs, the lock keys and
# window placement, files and the game's start on Windows, the node editor
# in the Windows style, the recovery journal's lock and files). Left to
# scripts/test-windows.sh run alone, which runs them all: the rest, whose
# code is the same on both systems and runs above, and the runs on the
# reference drawing.
VANTREL_WINDOWS_GUI_TESTS='ui_node_editor_test;view_render_test;view_widget_input_test;view_keys_test;app_startup_test;app_shell_test;app_options_test;app_file_commands_test;app_file_commands_windows_test;app_recovery_test' \
VANTREL_WINDOWS_GUI_SKIP='\.reference$' scripts/test-windows.sh build

echo "All tests passed."
