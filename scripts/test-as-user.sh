#!/usr/bin/env bash
# The file-handling tests of a build (BUILD, default build) as an unprivileged
# user: root writes through permission bits and may make devices, so faults
# of modes and rights show only to a user. Run as root, the model, tool and
# file command tests run as vantrel-test (made if missing) with a home and
# temporary folder of its own; run as anyone else, as that user.
#
# The tests open files by the absolute paths the build gave them (the built
# tool, the source's fuzz seeds), so the user must reach those. Where a folder
# above the clone lets only root in (a clone in /root, or in a folder made by
# mktemp -d), the stage runs in a mount namespace of its own in which the
# clone shows at its own path through folders every user may enter; where no
# such namespace can be made, it says so and stops before any test runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

run_tests() {
  as_user "$build/bin/model_ipl_test" --gtest_brief=1
  as_user "$build/bin/tools_ipl_test" --gtest_brief=1
  as_user "$build/bin/app_rules_test" --gtest_brief=1
  as_user tests/support/run-gui-test.sh "$build/bin/app_file_commands_test" --gtest_brief=1
  as_user tests/support/run-gui-test.sh "$build/bin/app_file_commands_posix_test" --gtest_brief=1
  # The recovery journal's files and folder, its failures on a full disk (a file size limit).
  as_user "$build/bin/edit_operations_test" --gtest_brief=1 --gtest_filter='Journal*:-*ManyLoads*'
  as_user tests/support/run-gui-test.sh "$build/bin/app_recovery_test" --gtest_brief=1
}

if [ "$(id -u)" != 0 ]; then
  as_user() { "$@"; }
  run_tests
  exit 0
fi

test_user=vantrel-test
id -u "$test_user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$test_user"

# The folders as the build wrote them into the tests.
cached() { sed -n "s/^$1:INTERNAL=//p" "$build/CMakeCache.txt"; }
source_dir=$(cached CMAKE_HOME_DIRECTORY)
binary_dir=$(cached CMAKE_CACHEFILE_DIR)

user_can() { runuser -u "$test_user" -- test "$@"; }
# What the tests open by those paths: the programs of the build, the fuzz
# seeds and the rest of the source.
reaches() {
  user_can -x "$binary_dir/bin/tools_ipl_test" && user_can -x "$binary_dir/bin/vantrel-ipl" &&
    user_can -r "$source_dir/fuzz/corpus/capacity/capacity_compact.ipl" && user_can -r "$source_dir/README.md"
}

# The first folder on the way to $1 that the test user cannot enter, if any.
first_closed() {
  local at="" part parts
  IFS=/ read -ra parts <<<"${1#/}"
  for part in "${parts[@]}"; do
    at="$at/$part"
    user_can -x "$at" || { echo "$at"; return; }
  done
}

# In this mount namespace: each folder given shows at its own path, the
# folders on the way to it replaced by open ones (a tmpfs over the first
# closed folder), the rest of what that folder holds hidden here alone.
show_to_user() {
  local dir closed stash
  local -a dirs=() closed_dirs=() stashes=()
  for dir in "$@"; do
    case "$dir/" in "$1"/?*) continue ;; esac  # inside the first, shown with it
    closed=$(first_closed "$dir")
    [ -n "$closed" ] || continue
    stash=$(mktemp -d /tmp/vantrel-reach.XXXXXX)
    mount --bind "$dir" "$stash"
    dirs+=("$dir") stashes+=("$stash")
    case " ${closed_dirs[*]} " in *" $closed "*) ;; *) closed_dirs+=("$closed") ;; esac
  done
  for closed in "${closed_dirs[@]}"; do mount -t tmpfs -o mode=0755 vantrel-reach "$closed"; done
  for i in "${!dirs[@]}"; do
    mkdir -p "${dirs[$i]}"
    mount --move "${stashes[$i]}" "${dirs[$i]}"
    rmdir "${stashes[$i]}"
  done
}

if [ -n "${VANTREL_REACH_NAMESPACE:-}" ]; then
  show_to_user "$source_dir" "$binary_dir"
elif ! reaches && unshare --mount --propagation private true 2>/dev/null; then
  echo "$test_user cannot enter a folder above $source_dir: the stage runs in a mount namespace that shows the clone to it"
  VANTREL_REACH_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$build"
fi
if ! reaches; then
  echo "$test_user cannot reach $source_dir and $binary_dir by their full paths, which the tests open," >&2
  echo "and no mount namespace could show them to it: clone into a folder every user may enter" >&2
  echo "(or give $test_user read access to the clone and the folders above it)." >&2
  exit 1
fi

user_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-user.XXXXXX")
trap 'rm -rf "$user_home"' EXIT
chown "$test_user" "$user_home"
chmod 0700 "$user_home"
as_user() { runuser -u "$test_user" -- env HOME="$user_home" TMPDIR="$user_home" XDG_DATA_HOME= XDG_RUNTIME_DIR= "$@"; }
run_tests
