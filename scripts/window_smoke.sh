#!/usr/bin/env bash
# Opens the game in a window under Xvfb and saves a screenshot of its first
# frames, as a person starting it would see them.
# Usage: scripts/window_smoke.sh GAME OUT.png   (exit 77: no xvfb-run here)
set -euo pipefail
game=$1
out=$2
if ! command -v xvfb-run >/dev/null; then
  echo "window_smoke: xvfb-run is not installed (package xvfb)"
  exit 77
fi
rm -f "$out"
log=$(xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --window --size 640x360 --frames 5 --screenshot "$out" 2>&1)
echo "$log"
grep -q "window, " <<<"$log" || { echo "window_smoke: no window opened"; exit 1; }
grep -q "Screenshot saved" <<<"$log" || { echo "window_smoke: no screenshot"; exit 1; }
# The PNG header holds the size: the frame is the screen's, not the window's.
size=$(od -An -tu1 -j16 -N8 "$out" | tr -s ' ')
[[ "$size" == " 0 0 2 128 0 0 1 104" ]] || { echo "window_smoke: PNG size bytes$size"; exit 1; }
echo "window_smoke: ok"
