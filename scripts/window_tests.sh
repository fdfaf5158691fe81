#!/usr/bin/env bash
# Plays a scripted window test (the main road, the runner, the knight, the castle's road, a child's
# first ten minutes, the shop or the restaurant) in a real window under Xvfb with SDL mouse events; its
# screenshots go into SHOTS.
# Usage: scripts/window_tests.sh main-road|runner|knight|castle|first-ten-minutes|shop|restaurant PROGRAM [SHOTS [GTEST ARGS...]]
#        (exit 77: no Xvfb here)
set -euo pipefail
case $1 in
  main-road) var=MAIN_ROAD_SHOTS ;;
  runner) var=RUNNER_SHOTS ;;
  knight) var=KNIGHT_SHOTS ;;
  castle) var=CASTLE_SHOTS ;;
  first-ten-minutes) var=FIRST_TEN_MINUTES_SHOTS ;;
  shop) var=SHOP_SHOTS ;;
  restaurant) var=RESTAURANT_SHOTS ;;
  *) echo "window_tests: unknown test set '$1' (main-road, runner, knight, castle, first-ten-minutes, shop or restaurant)"; exit 2 ;;
esac
program=$2
shots=${3:-$(cd "$(dirname "$0")/.." && pwd)/docs/$1}
if ! command -v xvfb-run >/dev/null; then
  echo "window_tests: skipped, no display server can be started (xvfb-run is missing; package xvfb)"
  exit 77
fi
# SDL's software renderer: the same pixels everywhere, no GL driver to load.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}
export "$var=$shots"
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "${@:4}"
