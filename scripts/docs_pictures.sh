#!/usr/bin/env bash
# Draws every picture under docs/ again with the current build: the screenshot
# scripts, the picture tests that have no script of their own, the first
# scene, and the window tests under Xvfb. The first ten minutes and the hub's
# settings and language pictures are drawn by their own scripts
# (scripts/window_tests.sh first-ten-minutes, scripts/hub_panels_screenshot.sh).
# Needs a configured build/ (it builds what it runs), xvfb-run and sqlite3.
# Ends with the list of pictures that changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j 4 --target game game_tests media_tests main_road_window runner_window \
  knight_window

for script in counting_and_puzzle_screenshots drag_and_pick_screenshots hub_screenshot \
  hub_shop_screenshot island_map_screenshot knight_screenshot lesson_result_screenshot \
  lesson_screenshot level_selection_screenshot media_screenshots picture_book_screenshot \
  restaurant_screenshots runner_screens_screenshot runner_screenshot story_screenshot \
  world_maps_screenshot; do
  echo "== $script"
  "scripts/$script.sh"
done

echo "== picture tests"
docs=$PWD/docs
ENEMY_SCREENSHOT="$docs/runner-stomp.png" build/game_tests --gtest_filter='EnemyStompPicture.*'
# docs/ keeps the first and the last world.
RUNNER_WORLD_SCREENSHOT="$docs" \
  build/game_tests --gtest_filter='All/WorldPictures.*/0:All/WorldPictures.*/5'
# A relative folder: the console in these pictures shows where they were saved.
DEVTOOLS_SCREENSHOT_DIR=docs/developer build/game_tests --gtest_filter='DevToolsPicture.*'

echo "== the first scene (a first start: the privacy consent)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/game --screenshot docs/first-scene.png --frames 3 --size 960x540 --data-dir "$data" \
  >/dev/null 2>&1

echo "== window tests"
scripts/window_tests.sh main-road build/main_road_window
scripts/window_tests.sh runner build/runner_window
scripts/window_tests.sh knight build/knight_window

echo "== pictures that changed or are new"
git status --short --untracked-files=all -- docs
