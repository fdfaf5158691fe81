#!/bin/sh
# Draws the first level of the sorting, race and balance lessons offscreen
# with the window front end and saves docs/lesson-classify.png (and its
# Chinese docs/lesson-classify-zh.png),
# docs/lesson-race.png and docs/lesson-balance.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
LESSON_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='DragAndPickPicture.*'
echo "wrote docs/lesson-classify.png docs/lesson-classify-zh.png docs/lesson-race.png docs/lesson-balance.png"
