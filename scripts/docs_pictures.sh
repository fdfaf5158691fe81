#!/usr/bin/env bash
# Draws every picture under docs/ again with the current build: the screenshot
# scripts, the picture tests that have no script of their own, the first
# scene, and the window tests under Xvfb. The first ten minutes and the hub's
# settings and language pictures are drawn by their own scripts
# (scripts/window_tests.sh first-ten-minutes, scripts/hub_panels_screenshot.sh).
# Needs a configured build/ (it builds what it runs), xvfb-run and sqlite3.
# A maker that fails does not stop the others; they are listed at the end and
# the exit code is 1. Ends with the pictures that changed and their sizes.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
cmake --build build -j 4 --target game game_tests media_tests main_road_window runner_window \
  knight_window || exit 1

failed=()
draw() {
  echo "== $*"
  "$@" || failed+=("$*")
}

for script in counting_and_puzzle_screenshots drag_and_pick_screenshots hub_screenshot \
  hub_shop_screenshot island_map_screenshot knight_screenshot lesson_result_screenshot \
  lesson_screenshot level_selection_screenshot media_screenshots picture_book_screenshot \
  restaurant_screenshots runner_screens_screenshot runner_screenshot story_screenshot \
  world_maps_screenshot; do
  draw "scripts/$script.sh"
done

docs=$PWD/docs
draw env ENEMY_SCREENSHOT="$docs/runner-stomp.png" \
  build/game_tests --gtest_filter='EnemyStompPicture.*'
# docs/ keeps the first and the last world.
draw env RUNNER_WORLD_SCREENSHOT="$docs" \
  build/game_tests --gtest_filter='All/WorldPictures.*/0:All/WorldPictures.*/5'
# The castle's quiz objects in English and in Chinese (docs/quizzes/en, ch).
draw env QUIZ_SCREENSHOT_DIR="$docs/quizzes" \
  build/game_tests --gtest_filter='Languages/QuizObjectsPicture.*'
# A relative folder: the console in these pictures shows where they were saved.
draw env DEVTOOLS_SCREENSHOT_DIR=docs/developer \
  build/game_tests --gtest_filter='DevToolsPicture.*'

# The first scene of a first start: the privacy consent.
first_scene() {
  local data status
  data=$(mktemp -d)
  build/game --screenshot docs/first-scene.png --frames 3 --size 960x540 --data-dir "$data" \
    >/dev/null 2>&1
  status=$?
  rm -rf "$data"
  return $status
}
draw first_scene

draw scripts/window_tests.sh main-road build/main_road_window
draw scripts/window_tests.sh runner build/runner_window
draw scripts/window_tests.sh knight build/knight_window "$docs/knight" --gtest_filter='KnightWindow.*'
# The castle's road in English and in Chinese (docs/platformer/en, ch).
draw scripts/window_tests.sh castle build/knight_window "$docs/platformer" \
  --gtest_filter='*CastleRoadWindow*'

echo "== pictures that changed or are new (bytes before -> after)"
git status --porcelain --untracked-files=all -- docs | while read -r state file; do
  before=$(git cat-file -s "HEAD:$file" 2>/dev/null || echo new)
  echo "$state $file $before -> $(stat -c %s "$file" 2>/dev/null || echo gone)"
done
if ((${#failed[@]})); then
  printf 'docs_pictures: failed: %s\n' "${failed[@]}"
  exit 1
fi
