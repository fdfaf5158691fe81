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
# A data folder of its own: the smoke test never touches the player's.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# SDL's software renderer: the same pixels everywhere, and no GL driver to
# load (CI has no GPU; Mesa's software driver also leaks under LeakSanitizer).
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}
status=0
log=$(xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --window --size 1920x1080 --frames 5 --screenshot "$out" --data-dir "$data" 2>&1) || status=$?
echo "$log"
((status == 0)) || { echo "window_smoke: the game exited with $status"; exit 1; }
# Scaled to fit the 1280-pixel-wide display.
grep -q "1152x648 window (x11)" <<<"$log" || { echo "window_smoke: no window opened"; exit 1; }
grep -q "Screenshot saved" <<<"$log" || { echo "window_smoke: no screenshot"; exit 1; }
# The PNG header holds the size: the frame is the screen's, not the window's.
size=$(od -An -tu1 -j16 -N8 "$out" | tr -s ' ')
[[ "$size" == " 0 0 7 128 0 0 4 56" ]] || { echo "window_smoke: PNG size bytes$size"; exit 1; }
echo "window_smoke: ok"
