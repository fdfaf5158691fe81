#!/bin/sh
# Draws the hub's settings tabs and language list offscreen with the window
# front end and saves them as docs/hub-settings.png and docs/hub-languages.png
# (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
HUB_PANELS_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='HubPanelsPicture.*'
echo "wrote docs/hub-settings.png and docs/hub-languages.png"
