#!/bin/sh
# Draws the video screen (offscreen, with libmpv) and the in-app web page (in
# a window under Xvfb, with WebKitGTK and a loopback https page) and saves
# them as docs/video-screen.png and docs/web-page.png (needs a built build/
# with its videos).
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target media_tests
MEDIA_SCREENSHOT_DIR="$PWD/docs" build/media_tests --gtest_filter='VideoScreenPicture.*'
MEDIA_SCREENSHOT_DIR="$PWD/docs" xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/media_tests --gtest_filter='WebPagePicture.*'
echo "wrote docs/video-screen.png and docs/web-page.png"
