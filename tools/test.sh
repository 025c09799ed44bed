#!/usr/bin/env bash
# Set-up, then build and run every test: the normal build, the sanitizer build,
# the time-boxed fuzzers and, from a Release build, the benchmarks (their figures are
# reports, never limits; a benchmark program that crashes or exits non-zero fails).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=$(nproc)
"$root/tools/setup.sh"
# The OpenGL comparison test draws on an X display of its own (Xvfb with Mesa).
source "$root/tools/lib/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
export GAME_REQUIRE_GL=1

passed=0
failed=0
run_suite() { # <build dir> <cmake args...>
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  local log="$dir/ctest.log" rc=0
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 2>&1 | tee "$log" || rc=1
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -n "$line" ]]; then
    local total fail
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<< "$line")
    fail=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<< "$line")
    passed=$((passed + total - fail))
    failed=$((failed + fail))
  fi
  [[ $rc -eq 0 ]] || suite_failed=1
}
suite_failed=0

run_benchmarks() { # <build dir>: 1 when a program fails or none is found
  local dir="$1" rc=0 found=0 b name report status
  # Called under ||, where set -e does not hold: each failure returns by hand.
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON > /dev/null || return 1
  cmake --build "$dir" -j "$jobs" || return 1
  for b in "$dir"/bench/bench_*; do
    [[ -x "$b" ]] || continue
    found=1
    name=$(basename "$b")
    report="$dir/$name.json"
    status=0
    "$b" --benchmark_min_time=0.05 --benchmark_format=json > "$report" || status=$?
    if [[ $status -ne 0 ]]; then
      echo "$name FAILED (exit status $status)"
      rc=1
      continue
    fi
    cmake -DREPORT="$report" -DNAME="$name" -P "$root/tools/bench_report.cmake" || rc=1
  done
  [[ $found -eq 1 ]] || { echo "no benchmark programs in $dir/bench"; rc=1; }
  return $rc
}

echo "== normal build"
run_suite "$root/build-test" -DGAME_BENCH=OFF
echo "== sanitizer build (ASan + UBSan)"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite "$root/build-asan" -DGAME_SANITIZE=ON -DGAME_BENCH=OFF
# Only this command uses the sanitizer tree, and it is the largest: it goes once its tests
# have run (its log stays), so the later builds have the disk back.
find "$root/build-asan" -mindepth 1 -maxdepth 1 ! -name ctest.log -exec rm -rf {} +

# Parts compiled only into developer builds (-DGAME_DEVELOPER_TOOLS=ON): their test
# programs, built and run alone in a developer build.
run_developer_tests() { # <build dir>
  local dir="$1" rc=0 program out count
  cmake -S "$root" -B "$dir" -G Ninja -DGAME_DEVELOPER_TOOLS=ON -DGAME_BENCH=OFF > /dev/null || return 1
  cmake --build "$dir" -j "$jobs" --target game_round_config_tests game_round_specials_diamonds_tests game_devtools_cheats_tests \
    game_devtools_library_level_tests game_devtools_level_editor_tests gem_rush png_check || return 1
  for program in "$dir/round/config/game_round_config_tests" "$dir/round/specials/diamonds/game_round_specials_diamonds_tests" \
                 "$dir/devtools/cheats/game_devtools_cheats_tests" "$dir/devtools/library_level/game_devtools_library_level_tests" \
                 "$dir/devtools/level_editor/game_devtools_level_editor_tests"; do
    out="$dir/$(basename "$program").log"
    "$program" --gtest_brief=1 > "$out" 2>&1 || { cat "$out"; rc=1; }
    count=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$out" | tail -n 1)
    passed=$((passed + ${count:-0}))
  done
  # The game's developer switches, run as ctest entries of the developer build.
  ctest --test-dir "$dir" -R 'gem_rush_library_level' --output-on-failure > "$dir/library_level_ctest.log" 2>&1 ||
    { cat "$dir/library_level_ctest.log"; rc=1; }
  return $rc
}
echo "== developer build (developer-only parts)"
developer_rc=0
run_developer_tests "$root/build-dev" || developer_rc=1

echo "== fuzzers (time-boxed)"
fuzz_rc=0
"$root/tools/fuzz.sh" || fuzz_rc=1

echo "== Release build and benchmarks (figures only)"
bench_rc=0
run_benchmarks "$root/build-release" || bench_rc=1
echo "== desktop process figures (launch and memory beside a bare SDL window)"
"$root/tools/figures/process.sh" "$root/build-release" || echo "desktop process figures not measured"

[[ $developer_rc -eq 0 ]] || { echo "a developer-build test failed"; failed=$((failed + 1)); }
[[ $fuzz_rc -eq 0 ]] || { echo "a fuzzer found a failure"; failed=$((failed + 1)); }
[[ $bench_rc -eq 0 ]] || { echo "a benchmark program failed"; failed=$((failed + 1)); }
echo
echo "Summary: $passed passed, $failed failed"
[[ $suite_failed -eq 0 && $failed -eq 0 ]]
