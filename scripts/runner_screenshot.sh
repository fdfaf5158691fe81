#!/bin/sh
# Draws the runner test level offscreen while the monkey jumps under taps and
# saves it as docs/runner-level.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
RUNNER_SCREENSHOT="$PWD/docs/runner-level.png" \
  build/game_tests --gtest_filter='RunnerLevelPicture.*'
echo "wrote docs/runner-level.png"
RUNNER_HUD_SCREENSHOT="$PWD/docs" build/game_tests --gtest_filter='HudPicture.*'
echo "wrote docs/runner-hud.png and docs/runner-win.png"
RUNNER_WORLD_LEVEL_SCREENSHOT="$PWD/docs/runner-world-level.png" \
  build/game_tests --gtest_filter='RunnerWorldLevelPicture.*'
echo "wrote docs/runner-world-level.png"
