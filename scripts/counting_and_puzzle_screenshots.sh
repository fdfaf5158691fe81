#!/bin/sh
# Draws the first level of the bar, plate, recognition, dot-click and duck
# lessons offscreen with the window front end and saves them as
# docs/lesson-<game>.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
LESSON_SCREENSHOT_DIR="$PWD/docs" build/game_tests --gtest_filter='CountingAndPuzzlePicture.*'
echo "wrote docs/lesson-bars.png docs/lesson-plates.png docs/lesson-numbers.png docs/lesson-zero.png docs/lesson-compose.png docs/lesson-dot-click.png docs/lesson-duck-puzzle.png"
