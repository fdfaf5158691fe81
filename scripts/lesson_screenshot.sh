#!/bin/sh
# Draws the first level of the counting lesson offscreen with the window
# front end and saves it as docs/lesson-count.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
LESSON_SCREENSHOT="$PWD/docs/lesson-count.png" \
  build/game_tests --gtest_filter='CountWithin10Picture.*'
echo "wrote docs/lesson-count.png"
