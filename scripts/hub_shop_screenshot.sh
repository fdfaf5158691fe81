#!/bin/sh
# Draws the hub's shop (wardrobe and power-ups) offscreen with the window
# front end and saves docs/hub-shop-wardrobe.png and docs/hub-shop-powerups.png
# (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
HUB_SHOP_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='HubShopPicture.*'
echo "wrote docs/hub-shop-wardrobe.png and docs/hub-shop-powerups.png"
