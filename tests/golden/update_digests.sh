#!/usr/bin/env bash
# Plays every golden replay with the built game and writes the digests of their traces.
# Run it only for a change of behaviour you meant, and name the change in the commit.
# Usage: tests/golden/update_digests.sh [GAME_DIR]   (default: build/game)
set -euo pipefail
golden=$(cd "$(dirname "$0")" && pwd)
game_dir=$(cd "${1:-$golden/../../build/game}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for replay in "$golden"/stage*.replay; do
  name=$(basename "$replay" .replay)
  "$game_dir/vortane" --headless --replay "$replay" --data "$game_dir" --trace "$scratch/$name.jsonl"
done
(cd "$scratch" && sha256sum stage*.jsonl) > "$golden/digests.sha256"
cat "$golden/digests.sha256"
