#!/usr/bin/env bash
# Builds (installing packages on first use) and runs every test.
# Usage: scripts/test.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh "$@"
BUILD_DIR=build
[[ "${1:-}" == "--sanitize" ]] && BUILD_DIR=build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks that third-party libraries keep until exit (see the file).
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
