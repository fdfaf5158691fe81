#!/usr/bin/env bash
# Plays the scripted runner runs in a real window under Xvfb with SDL mouse
# events and writes their screenshots into SHOTS (default docs/runner).
# Usage: scripts/runner_window.sh PROGRAM [SHOTS [GTEST ARGS...]]   (exit 77: no Xvfb here)
set -euo pipefail
program=$1
shots=${2:-$(cd "$(dirname "$0")/.." && pwd)/docs/runner}
if ! command -v xvfb-run >/dev/null; then
  echo "runner_window: skipped, no display server can be started (xvfb-run is missing; package xvfb)"
  exit 77
fi
# SDL's software renderer: the same pixels everywhere, no GL driver to load.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}
export RUNNER_SHOTS=$shots
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "${@:3}"
