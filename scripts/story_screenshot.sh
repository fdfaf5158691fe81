#!/bin/sh
# Draws "sample_story" over the hub offscreen with the window front end and
# saves it as docs/story.png (needs a built build/).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target game_tests
STORY_SCREENSHOT="$PWD/docs/story.png" build/game_tests --gtest_filter='StoryPicture.*'
echo "wrote docs/story.png"
