#!/bin/sh
# Draws the older runner menus and the end scene offscreen with the window
# front end and saves them as docs/runner-*.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
# The card shop's picture is not one of docs/'s.
RUNNER_SCREENS_SCREENSHOT_DIR="$PWD/docs" build/game_tests \
  --gtest_filter='RunnerScreensPicture.*:-RunnerScreensPicture.TheCardShop*'
echo "wrote docs/runner-main-menu.png, docs/runner-main-menu-full.png and docs/runner-end-scene.png"
