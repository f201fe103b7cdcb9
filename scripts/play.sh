#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Extra arguments go to the game, e.g. scripts/play.sh --window 480x720.
# Without a display the game runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
exec build/release/src/brimvale "$@"
