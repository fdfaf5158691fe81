#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz, clang with libFuzzer, ASan and UBSan)
# and runs every one of them for the given seconds, niced, FUZZ_JOBS (4) at
# a time.
# Only the code the targets link is built sanitized: the plain build
# (FUZZ_PLAIN_BUILD, default build/) links the targets' replay programs
# first, and its linker map names the members of the game's and the engine's
# libraries they pull in; build-fuzz compiles those sources alone.
# New interesting inputs are merged into a scratch folder, not the repo;
# a crash is copied to fuzz/reproducers/<target>/ for review (and from then
# on replays as part of the tests).
# Usage: scripts/fuzz.sh [seconds] [target...]   (default 60 s, every target)
# FUZZ_IGNORE_CRASHES=1 keeps a target going past a known crash (fork mode).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
SCRATCH=${FUZZ_SCRATCH:-${TMPDIR:-/tmp}/game-fuzz-work}
ROOT=$PWD
JOBS=${FUZZ_BUILD_JOBS:-4}
AT_ONCE=${FUZZ_JOBS:-4}
PLAIN=${FUZZ_PLAIN_BUILD:-build}

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for src in fuzz/*_fuzz.cpp; do
    name=$(basename "$src" _fuzz.cpp)
    targets+=("$name")
  done
fi
programs=()
for t in "${targets[@]}"; do programs+=("fuzz_$t"); done

# What the targets link, from the plain build's own link of them.
if [[ ! -f "$PLAIN/build.ninja" ]]; then
  cmake -S . -B "$PLAIN" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
fi
nice cmake --build "$PLAIN" -j "$JOBS" --target "${programs[@]}"
mkdir -p "$SCRATCH/maps" build-fuzz
for p in "${programs[@]}"; do
  link=$(ninja -C "$PLAIN" -t commands "$p" | tail -1)
  # The same link, into the scratch folder, with a map of what it took.
  link=${link/ -o $p / -Wl,-Map=$SCRATCH/maps/$p.map -o $SCRATCH/maps/$p }
  (cd "$PLAIN" && bash -c "$link")
  grep -oE '^lib(game|engine)\.a\([^)]+\)' "$SCRATCH/maps/$p.map" | sed -E 's/.*\((.*)\.o\)/\1/'
done | sort -u >"$SCRATCH/linked-sources.txt"
# Rewritten only when it changes, so an unchanged set configures nothing again.
cmp -s "$SCRATCH/linked-sources.txt" build-fuzz/linked-sources.txt ||
  cp "$SCRATCH/linked-sources.txt" build-fuzz/linked-sources.txt
echo "fuzz build: $(wc -l <build-fuzz/linked-sources.txt) sources of the game and the engine"

# The sanitizer's type checks name the type information of classes the plain
# link never needed: their sources (named after their classes) join the set
# until every target links.
for round in 1 2 3 4 5; do
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGAME_FUZZ_SOURCES="$ROOT/build-fuzz/linked-sources.txt" >/dev/null
  if nice cmake --build build-fuzz -j "$JOBS" --target "${programs[@]}" -- -k 0 \
       >"$SCRATCH/build.log" 2>&1; then
    break
  fi
  missing=$(grep -oE "undefined reference to \`(typeinfo|vtable) for [A-Za-z0-9_:]+" \
              "$SCRATCH/build.log" | sed -E 's/.*[: ]([A-Za-z0-9_]+)$/\1.cpp/' | sort -u)
  if [[ -z "$missing" || $round == 5 ]]; then
    tail -40 "$SCRATCH/build.log"
    exit 1
  fi
  echo "fuzz build: adding $(echo $missing)"
  sort -u build-fuzz/linked-sources.txt - <<<"$missing" >"$SCRATCH/linked-more.txt"
  cp "$SCRATCH/linked-more.txt" build-fuzz/linked-sources.txt
done

dict_for() {
  case "$1" in
    config_table|catalog|remote_hash|update_config|settings|story|quiz|lesson|picture_book|\
    resource_descriptor) echo "$ROOT"/fuzz/dict/json.dict ;;
    interface_texts|loading_tips|stages|missions|svg) echo "$ROOT"/fuzz/dict/xml.dict ;;
    rich_text|text_metrics) echo "$ROOT"/fuzz/dict/rich_text.dict ;;
  esac
}

# Leaks count as findings (FUZZ_LEAKS=0 to look past them); the libraries'
# own are suppressed as in the tests.
export ASAN_OPTIONS=detect_leaks=${FUZZ_LEAKS:-1}:abort_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  work="$SCRATCH/$t"
  mkdir -p "$work/corpus" "$work/crashes"
  rm -f "$work"/crashes/*  # what an earlier run found is not this run's finding
  cp -n fuzz/corpus/"$t"/* "$work/corpus/" 2>/dev/null || true
  args=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$work/crashes/")
  if [[ "${FUZZ_IGNORE_CRASHES:-0}" == 1 ]]; then args+=(-fork=1 -ignore_crashes=1); fi
  dict=$(dict_for "$t")
  if [[ -n "$dict" ]]; then args+=(-dict="$dict"); fi
  # No more than AT_ONCE targets run together on a shared machine.
  while [[ $(jobs -rp | wc -l) -ge $AT_ONCE ]]; do wait -n || true; done
  # The scratch corpus takes the new inputs; the kept seeds stay as they are.
  # Each run leaves its exit code beside its log (a job reaped by wait -n
  # has no status left to wait for).
  rm -f "$work/rc"
  (cd "$work" && nice -n 10 "$ROOT/build-fuzz/fuzz_$t" "${args[@]}" corpus \
     "$ROOT/fuzz/corpus/$t" >"$work/log.txt" 2>&1; echo $? >"$work/rc") &
done
wait

status=0
for t in "${targets[@]}"; do
  work="$SCRATCH/$t"
  if [[ "$(cat "$work/rc" 2>/dev/null)" == 0 ]]; then result=clean; else result=FAILED; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' | tail -1 || true)
  # Fork mode prints no final stats; its last progress line has the count.
  [[ -z "$runs" ]] && runs=$(grep -oE '^#[0-9]+' "$work/log.txt" | tail -1 | tr -d '#' || true)
  if compgen -G "$work/crashes/*" >/dev/null; then
    mkdir -p fuzz/reproducers/"$t"
    cp "$work"/crashes/* fuzz/reproducers/"$t"/
    result="$result, crash copied to fuzz/reproducers/$t"
  fi
  printf '%-20s %12s runs  %s  (log %s)\n' "$t" "${runs:-?}" "$result" "$work/log.txt"
done
exit $status
