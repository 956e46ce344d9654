# Sourced by the install and package tests: the build folder, a fresh scratch folder with a
# player's home in it, and how a check fails or names a missing tool.
# Sets: build, scratch (absolute paths). Arguments: BUILD_DIR SCRATCH_DIR.
build=$(cd "$1" && pwd)
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/home"
scratch=$(cd "$scratch" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; ./test.sh installs it)"; }
