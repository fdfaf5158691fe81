#!/bin/sh
# Draws the lesson's result popup offscreen with the window front end and
# saves it as docs/lesson-result.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
LESSON_RESULT_SCREENSHOT="$PWD/docs/lesson-result.png" \
  build/game_tests --gtest_filter='WinLosePopUpPicture.*'
echo "wrote docs/lesson-result.png"
