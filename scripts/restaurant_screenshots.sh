#!/bin/sh
# Plays the restaurant's road from the hub in a window under Xvfb, English and
# Chinese, and saves a picture of each step in docs/restaurant/en and
# docs/restaurant/ch (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target restaurant_window
scripts/window_tests.sh restaurant build/restaurant_window "$PWD/docs/restaurant"
echo "wrote docs/restaurant/en/*.png and docs/restaurant/ch/*.png"
