#!/usr/bin/env bash
# Builds the game and its libFuzzer targets with clang and runs each for a bounded time on its seed corpus.
# The targets run side by side (each is one process), a few at a time, so the whole run costs
# about as long as the slowest batch rather than the sum of all of them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-30}"
parallel="${FUZZ_JOBS:-$(( $(nproc) / 2 < 1 ? 1 : ($(nproc) / 2 > 8 ? 8 : $(nproc) / 2) ))}"
# Either sanitizer's first finding ends the run (and fails it).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}halt_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF > /dev/null
targets=$(cmake --build "$dir" --target help | sed -n 's/^\(fuzz_[a-z0-9_]*\):.*/\1/p')
# A build that finds no target has lost them: that is a failure, not a pass.
[[ -z "$targets" ]] && { echo "no fuzz targets found in $dir"; exit 1; }
# Every target, not only the fuzzers: the whole game is compiled with clang as well, so code
# only GCC accepts fails here.
cmake --build "$dir" -j "$(nproc)"

run_one() { # <target>: its log in build-fuzz, its verdict in <log>.status
  local t="$1" corpus work log
  corpus="$root/tools/fuzz_corpus/${t#fuzz_}"
  work=$(mktemp -d); cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  log="$dir/$t.log"
  if (cd "$dir" && "$dir/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 "$work" > "$log" 2>&1); then
    echo 0 > "$log.status"
  else
    echo 1 > "$log.status"
  fi
  rm -rf "$work"
}

running=0
for t in $targets; do
  rm -f "$dir/$t.log.status"
  run_one "$t" &
  running=$((running + 1))
  if [[ $running -ge $parallel ]]; then wait -n || true; running=$((running - 1)); fi
done
wait

status=0
for t in $targets; do
  log="$dir/$t.log"
  echo "-- $t for ${seconds}s"
  if [[ "$(cat "$log.status" 2>/dev/null)" == 0 ]]; then
    grep -E 'stat::number_of_executed_units|stat::new_units_added' "$log" || true
  else
    echo "$t FAILED (crash input kept in $dir):"; tail -n 40 "$log"; status=1
  fi
done
exit $status
