#!/usr/bin/env bash
# Runs each test program of the build unfiltered in one process, as a
# newcomer running a whole suite would: a test that passes alone but not
# after the others (a static, the log or the language left behind by an
# earlier test) fails here. The programs run side by side.
# Usage: scripts/test_one_process.sh [BUILD_DIR [PROGRAM...]]
#   (default build/, every test program: engine_tests, game_tests, media_tests)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift || true
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=(engine_tests game_tests media_tests)
for p in "${programs[@]}"; do
  (rc=0; "$BUILD_DIR/$p" --gtest_brief=1 >"$logs/$p.txt" 2>&1 || rc=$?; echo $rc >"$logs/$p.rc") &
done
wait
status=0
for p in "${programs[@]}"; do
  if [[ "$(cat "$logs/$p.rc")" != 0 ]]; then
    status=1
    echo "one process: $p failed:"
    grep -E '^\[  FAILED  \]|Failure$' "$logs/$p.txt" | head -40
  fi
  echo "one process: $p $(grep -E '^\[==========\] [0-9]+ tests? .* ran' "$logs/$p.txt" | tail -1)"
  echo "one process: $p $(grep -E '^\[  (PASSED|FAILED)  \] [0-9]+ tests?' "$logs/$p.txt" | head -2 | tr '\n' ' ')"
done
exit $status
