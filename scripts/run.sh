#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game.
# With no arguments it runs headless for ten seconds of game time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if (($#)); then exec build/game "$@"; fi
exec build/game --headless --seconds 10
