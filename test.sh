#!/usr/bin/env bash
# Builds everything and runs every test twice: a normal build, and one under
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_packages "${VORTANE_PACKAGES[@]}" "${VORTANE_TEST_PACKAGES[@]}"

# The window tests need a display: give them a virtual one when there is none.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  for number in $(seq 91 99); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$number"
    break
  done
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi
export VORTANE_REQUIRE_DISPLAY=1

# A run that finds no tests fails: an empty run must never pass for a green one.
status=0
configure_test_tree build
build_configured_tree build
(cd build && ctest --output-on-failure --no-tests=error -j 2) || status=1

configure_test_tree build-sanitize -DVORTANE_SANITIZE=ON -DVORTANE_CONTENT=OFF
build_configured_tree build-sanitize
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --no-tests=error -j 2) || status=1

exit $status
