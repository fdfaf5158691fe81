#!/bin/sh
# Draws the two world maps offscreen with the window front end and saves them
# as docs/world-map-cards.png and docs/world-map-islands.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
WORLD_MAPS_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='WorldMapsPicture.*'
echo "wrote docs/world-map-cards.png and docs/world-map-islands.png"
