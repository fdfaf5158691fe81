#!/bin/sh
# Draws a knight level offscreen while the scripted knight jumps through it
# and saves it as docs/platformer/knight-level.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
mkdir -p docs/platformer
KNIGHT_SCREENSHOT="$PWD/docs/platformer/knight-level.png" \
  build/game_tests --gtest_filter='KnightLevelPicture.*'
echo "wrote docs/platformer/knight-level.png"
