#!/bin/sh
# Draws the level selection offscreen with the window front end and saves it
# as docs/level-selection.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
LEVEL_SELECTION_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='LevelSelectionPicture.*'
echo "wrote docs/level-selection.png"
