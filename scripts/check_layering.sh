#!/usr/bin/env bash
# Fails when an engine file includes game code or the engine's folders include
# each other in a cycle; see check_layering.py for the rules.
#   scripts/check_layering.sh [ROOT]
set -euo pipefail
exec python3 "$(dirname "$0")/check_layering.py" "$@"
