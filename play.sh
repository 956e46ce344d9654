#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (e.g. ./play.sh --scale 1).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_packages "${VORTANE_PACKAGES[@]}"
configure_play_tree build
build_configured_tree build
cd build/game
exec ./vortane "$@"
