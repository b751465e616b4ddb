#!/usr/bin/env bash
# Builds Lua for 64-bit Windows from Debian's own lua5.4 source, of the
# version the installed liblua5.4-dev has, with the mingw-w64 posix compiler,
# as a static library compiled as C++ (as Debian's liblua5.4-c++ is, so that
# a script's error unwinds through our bindings as an exception). The result
# goes to a cache prefix named for the version and a digest of the flags; a
# complete prefix is reused as it is.
#
# Usage: build-lua-windows.sh [--prefix]
#   --prefix  only print the prefix this build would use, and build nothing.
# Prints the prefix (include/lua5.4, lib/liblua5.4-c++.a) on standard output
# when done; everything else goes to standard error.
#
# The source comes through a temporary deb-src entry for the archive that
# serves liblua5.4-dev (scripts/debian-source.sh, as for Qt), so the
# machine's package sources and lists stay as they were.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
source scripts/deps.sh
source scripts/debian-source.sh

say() { echo "== Lua for Windows: $*" >&2; }

package=lua5.4
VANTREL_PACKAGES=(liblua5.4-dev dpkg-dev g++-mingw-w64-x86-64-posix)
install_missing_packages >&2
version=$(dpkg-query -W -f='${Version}' liblua5.4-dev)

compiler_flags=(-x c++ -O2 -DNDEBUG -DLUA_COMPAT_5_3)
cache=${VANTREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrel}
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
digest=$( { printf '%s\n' "${compiler_flags[@]}" "$compiler"; cat "$0"; } | sha256sum | cut -c1-12)
prefix=$cache/lua-${version//[^A-Za-z0-9.+-]/_}-mingw-static-$digest

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/lua-build.lock"
if ! flock -n 9; then
  say "waiting for another build of Lua"
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/lua-work.XXXXXX")
cleanup() {
  rm -rf "$work"
  [ -f "$prefix/.complete" ] || rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

source_dir=$(fetch_debian_source liblua5.4-dev "$package" "$version" "$work")
[ -f "$source_dir/src/lapi.c" ] || { echo "no src/lapi.c in $source_dir" >&2; exit 1; }

# The library's files: all of src/ but the two programs. Compiled as C++
# inside extern "C", so that the names stay those lua.hpp declares.
rm -rf "$prefix"
mkdir -p "$prefix/include/lua5.4" "$prefix/lib" "$work/obj"
objects=()
for file in "$source_dir"/src/*.c; do
  name=$(basename "$file" .c)
  case $name in lua|luac) continue ;; esac
  printf 'extern "C" {\n#include "%s"\n}\n' "$file" > "$work/obj/$name.cc"
  x86_64-w64-mingw32-g++-posix "${compiler_flags[@]}" -I"$source_dir/src" -c "$work/obj/$name.cc" \
    -o "$work/obj/$name.o" >&2
  objects+=("$work/obj/$name.o")
done
x86_64-w64-mingw32-ar rcs "$prefix/lib/liblua5.4-c++.a" "${objects[@]}"
cp "$source_dir"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua.hpp} "$prefix/include/lua5.4/"

printf '%s\n' "$package $version" "${compiler_flags[*]}" > "$prefix/.complete"
say "built $prefix"
echo "$prefix"
