#!/bin/sh
# Draws the restaurant round offscreen, full and at its end, and saves the
# frames as docs/restaurant/round.png, end-panel.png and pause-zh.png (needs a
# built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
mkdir -p docs/restaurant
RESTAURANT_SCREENSHOTS="$PWD/docs/restaurant" build/game_tests --gtest_filter='RestaurantPicture.*'
echo "wrote docs/restaurant/round.png, end-panel.png, pause-zh.png, menu.png, career-map.png, shop.png and coin-packs.png"
