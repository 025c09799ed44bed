#pragma once
// Growth over a range of work, for the benchmarks that promise a cost linear in it: each size
// is timed in the same run as a plain reference, and the counters carry the time per size,
// the ratio to the reference at each size and the growth exponent between the smallest and
// the largest size (1 is linear, 2 quadratic).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace bench {

// Microseconds per call of step, over at least `repeats` calls and 2 ms (after one warm-up call).
template <class Step>
double MicrosecondsPerCall(Step&& step, int repeats = 3) {
  step();
  int calls = 0;
  const auto started = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::duration{};
  do {
    step();
    ++calls;
    elapsed = std::chrono::steady_clock::now() - started;
  } while (calls < repeats || elapsed < std::chrono::milliseconds(2));
  return std::chrono::duration<double, std::micro>(elapsed).count() / calls;
}

inline double Exponent(double smallWork, double smallTime, double largeWork, double largeTime) {
  if (smallTime <= 0.0 || largeTime <= 0.0) return 0.0;
  return std::log(largeTime / smallTime) / std::log(largeWork / smallWork);
}

// Sets "us_<size>" (and "ref_us_<size>", "ratio_<size>" when a reference time is given).
inline void Report(benchmark::State& state, const std::string& label, long size, double us, double referenceUs = -1.0) {
  const std::string n = std::to_string(size);
  state.counters[label + "us_" + n] = us;
  if (referenceUs > 0.0) {
    state.counters[label + "ref_us_" + n] = referenceUs;
    state.counters[label + "ratio_" + n] = us / referenceUs;
  }
}

}  // namespace bench
