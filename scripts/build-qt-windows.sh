#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, of
# the version the installed qt6-base-dev has (with Debian's patches), with the
# mingw-w64 posix compilers and the installed Qt as the host Qt. The result
# goes to a cache prefix named for the version and a digest of the flags; a
# complete prefix is reused as it is.
#
# Usage: build-qt-windows.sh [--prefix]
#   --prefix  only print the prefix this build would use, and build nothing.
# Prints the prefix on standard output when done; everything else goes to
# standard error. VANTREL_JOBS limits the build's jobs (default: all cores).
#
# The source comes from a deb-src entry for the archive that already serves
# qt6-base-dev (scripts/debian-source.sh), so the machine's package sources
# and lists stay as they were, whether the build passes or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
source scripts/deps.sh
source scripts/debian-source.sh

say() { echo "== Qt for Windows: $*" >&2; }

package=qt6-base
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  VANTREL_PACKAGES=(qt6-base-dev)
  install_missing_packages >&2
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
fi

# Windows has no wintab in the +dfsg source, so tablet events are off;
# direct2d stays on: without it the windows platform plugin does not link
# (direct2d1_1 only adds a second platform plugin, which nothing loads).
# Left out besides, to keep a cold build short: what the editor and its
# tests never use (image formats but BMP, PNG and XPM; FreeType, as Windows
# draws its own fonts; document writers; widgets nobody shows).
qt_flags=(
  -static -release -opengl desktop -qt-host-path /usr
  -nomake examples -nomake tests
  -no-dbus -no-icu -no-glib -no-fontconfig -no-openssl
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz
  -no-libjpeg -no-freetype
  -no-feature-tabletevent -no-feature-sql -no-feature-network
  -no-feature-printsupport -no-feature-xml
  -no-feature-direct2d1_1
  -no-feature-gif -no-feature-ico -no-feature-imageformat_ppm -no-feature-imageformat_xbm
  -no-feature-pdf -no-feature-movie -no-feature-sessionmanager
  -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
  -no-feature-sharedmemory -no-feature-systemsemaphore
  -no-feature-graphicsview -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit
  -no-feature-fontcombobox -no-feature-fontdialog -no-feature-colordialog -no-feature-wizard
  -no-feature-textbrowser -no-feature-syntaxhighlighter -no-feature-lcdnumber -no-feature-dial
  -no-feature-keysequenceedit -no-feature-splashscreen -no-feature-columnview
  -no-feature-commandlinkbutton -no-feature-systemtrayicon
  -no-feature-errormessage -no-feature-undoview -no-feature-undogroup -no-feature-undostack
  -no-feature-undocommand
)
# -O1 instead of Qt's -O2: a quarter less build time; the editor's own hot
# code (drawing, picking, the reader) is ours, built at full optimisation,
# and Qt's inline containers compile into our code with our flags.
cmake_flags=(
  -G Ninja
  "-DCMAKE_TOOLCHAIN_FILE=$top/cmake/mingw-w64-x86_64.cmake"
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
  "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
)

# The cross compiler is part of the digest: installed first, so that a fresh
# machine names the prefix by the compiler that builds it, not by its absence.
VANTREL_PACKAGES=(cmake ninja-build perl dpkg-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix)
install_missing_packages >&2
cache=${VANTREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel}
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
# The toolchain file is keyed by its contents, not by where this clone is.
digest=$( { printf '%s\n' "${qt_flags[@]}" "${cmake_flags[@]:3}" "$compiler"
            cat cmake/mingw-w64-x86_64.cmake; } | sha256sum | cut -c1-12)
prefix=$cache/qt6-${version//[^A-Za-z0-9.+-]/_}-mingw-static-$digest

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi

if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

jobs=$(build_jobs)

mkdir -p "$cache"
# One build at a time; a second caller waits and then takes the first's prefix.
exec 9>"$cache/qt-build.lock"
if ! flock -n 9; then
  say "waiting for another build of Qt"
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/qt-work.XXXXXX")
# A prefix without its marker is a failed build's: it goes too.
cleanup() {
  rm -rf "$work"
  [ -f "$prefix/.complete" ] || rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
started=$SECONDS
step_started=$SECONDS
step_done() { say "$1 took $((SECONDS - step_started)) s"; step_started=$SECONDS; }

source_dir=$(fetch_debian_source qt6-base-dev "$package" "$version" "$work")
[ -x "$source_dir/configure" ] || { echo "no configure in $source_dir" >&2; exit 1; }
step_done "download and unpacking"

rm -rf "$prefix"

mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${qt_flags[@]}" -- "${cmake_flags[@]}") \
  > "$work/configure.log" 2>&1 || { tail -n 60 "$work/configure.log" >&2; exit 1; }
step_done "configure"

cmake --build "$work/build" --parallel "$jobs" > "$work/build.log" 2>&1 ||
  { tail -n 60 "$work/build.log" >&2; exit 1; }
step_done "build at -j$jobs"

cmake --install "$work/build" > "$work/install.log" 2>&1 ||
  { tail -n 60 "$work/install.log" >&2; exit 1; }
step_done "install"

# The prefix counts as complete once the marker is in, and not before.
printf '%s\n' "$package $version" "${qt_flags[*]}" > "$prefix/.complete"
say "built $prefix ($(du -sh "$prefix" | cut -f1)) in $((SECONDS - started)) s"
echo "$prefix"
