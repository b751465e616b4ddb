# Sourced by the Windows build scripts: fetches a Debian source package of
# the version installed, from the archive that serves its binary package.
# apt reads the deb-src entry and its own lists from a folder of the
# caller's, so the machine's package sources and lists stay as they were,
# whether the build passes or fails.

# fetch_debian_source BINARY SOURCE VERSION WORK
#   BINARY   the installed binary package whose archive serves the source
#   SOURCE   the source package to fetch, at VERSION
#   WORK     a fresh folder; the source is unpacked under WORK/src
# Prints the unpacked source folder on standard output; apt's output goes
# to standard error.
fetch_debian_source() {
  local binary=$1 package=$2 version=$3 work=$4
  local uri suite_component suite component
  # The archive line that serves the installed package, as apt shows it:
  #   500 http://deb.debian.org/debian bookworm/main amd64 Packages
  read -r uri suite_component < <(apt-cache policy "$binary" |
    awk -v v="$version" '$1 == "***" || $1 == v { want = 1; next }
         want && $2 ~ /^[a-z]+:\/\// { print $2, $3; exit }')
  if [ -z "${uri:-}" ]; then
    echo "no configured archive serves $binary $version" >&2
    return 1
  fi
  suite=${suite_component%%/*}
  component=${suite_component#*/}
  echo "== source $package $version from $uri $suite $component" >&2

  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
  echo "deb-src $uri $suite $component" > "$work/apt/sources.list"
  # Fetched as the caller: the folder is not the sandbox user's.
  local apt_private=(
    -o APT::Sandbox::User=root
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
  )
  apt-get "${apt_private[@]}" -q update >&2 || return 1
  (cd "$work/src" && apt-get "${apt_private[@]}" -q source --only-source "$package=$version") >&2 || return 1
  find "$work/src" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
