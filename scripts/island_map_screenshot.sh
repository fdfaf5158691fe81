#!/bin/sh
# Draws the first island's level map and its mission popup offscreen with the
# window front end and saves them as docs/island-level-map.png and
# docs/island-mission-popup.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
ISLAND_MAP_SCREENSHOT_DIR="$PWD/docs" build/game_tests \
  --gtest_filter='IslandMapPicture.*:IslandMissionPopup.ATapOnAnOpenLevel*'
echo "wrote docs/island-level-map.png and docs/island-mission-popup.png"
