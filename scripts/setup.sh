# Shared set-up of play.sh and test.sh: Debian packages, then the build.
# Sourced, not run.

VORTANE_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev zlib1g-dev libmp3lame-dev fonts-noto-cjk
)
# The install tests validate the desktop files, read the manual page and build the package.
VORTANE_TEST_PACKAGES=(googletest libgtest-dev xvfb xauth clang libclang-rt-14-dev
                       desktop-file-utils appstream groff-base man-db dpkg-dev)

missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
    fi
  done
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing:" $missing
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These Debian packages are missing and I am not root: $missing" >&2
      return 1
    fi
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# configure_tree DIR [cmake options...]: configure DIR, or configure it again with these options.
configure_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# The two scripts share build/ and each says what it needs of it, so that neither inherits
# the other's choice from the cache: playing needs no tests (nor their packages), testing
# needs all of them.
configure_play_tree() { configure_tree "$1" -DVORTANE_TESTS=OFF; }
configure_test_tree() {
  local dir=$1
  shift
  configure_tree "$dir" -DVORTANE_TESTS=ON "$@"
}

build_configured_tree() { cmake --build "$1" -j "$(nproc)"; }
