#!/usr/bin/env bash
# Set-up, then build and run every test: the normal build, the sanitizer build,
# the time-boxed fuzzers and the benchmarks (which report, never fail).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=$(nproc)
"$root/tools/setup.sh"

run_suite() { # <build dir> <cmake args...>
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

echo "== normal build"
run_suite "$root/build-test"
echo "== sanitizer build (ASan + UBSan)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$root/build-asan" -DGAME_SANITIZE=ON -DGAME_BENCH=OFF

echo "== fuzzers (time-boxed)"
"$root/tools/fuzz.sh"

echo "== benchmarks (figures only)"
for b in "$root"/build-test/bench/bench_*; do
  [[ -x "$b" ]] && "$b" --benchmark_min_time=0.05 || true
done
