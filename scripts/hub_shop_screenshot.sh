#!/bin/sh
# Draws the hub's shop (wardrobe, power-ups and coins) offscreen with the
# window front end and saves docs/hub-shop-wardrobe.png,
# docs/hub-shop-powerups.png and docs/hub-shop-coins.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
HUB_SHOP_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='HubShopPicture.*'
echo "wrote docs/hub-shop-wardrobe.png, docs/hub-shop-powerups.png and docs/hub-shop-coins.png"
