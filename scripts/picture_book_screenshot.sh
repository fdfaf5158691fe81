#!/bin/sh
# Reads picture book 2 to its end offscreen with the window front end and saves
# its last page, all units tapped, as docs/picture-book.png (needs a built
# build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
PICBOOK_SCREENSHOT="$PWD/docs/picture-book.png" \
  build/game_tests --gtest_filter='*PicStoryPicture.*Book2'
echo "wrote docs/picture-book.png"
