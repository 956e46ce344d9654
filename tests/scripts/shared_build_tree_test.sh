#!/usr/bin/env bash
# ./play.sh and ./test.sh share build/: whichever ran before, the tree each leaves configured
# must be the one it needs, tests on for testing and off for playing.
# Usage: shared_build_tree_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
tree=$2
cd "$source_dir"
source scripts/setup.sh
rm -rf "$tree"

tests_option() { grep '^VORTANE_TESTS:BOOL=' "$tree/CMakeCache.txt" | cut -d= -f2; }
expect_tests() {
  local after=$1 wanted=$2 found
  found=$(tests_option)
  if [ "$found" != "$wanted" ]; then
    echo "after $after the tests are $found, not $wanted" >&2
    exit 1
  fi
}

configure_play_tree "$tree"
expect_tests "playing" OFF
configure_test_tree "$tree" -DVORTANE_CONTENT=OFF
expect_tests "testing after playing" ON
configure_play_tree "$tree"
expect_tests "playing after testing" OFF
rm -rf "$tree"
echo "shared build tree: both orders configured as needed"
