#!/usr/bin/env bash
# Fails when an engine file includes game code, the engine's folders include
# each other in a cycle or the game's break their written order; see
# check_layering.py for the rules.
#   scripts/check_layering.sh [ROOT]
set -euo pipefail
exec python3 "$(dirname "$0")/check_layering.py" "$@"
