#!/bin/sh
# Draws the first page of picture book 1 offscreen with the window front end
# and saves it as docs/picture-book.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
PICBOOK_SCREENSHOT="$PWD/docs/picture-book.png" \
  build/game_tests --gtest_filter='PicStoryPicture.*'
echo "wrote docs/picture-book.png"
