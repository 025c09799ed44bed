#pragma once
// Runs a routine step by step until it ends, for tests: between two steps `frame` runs
// (a world step, an HTTP poll, a short sleep), and the run gives up after a number of
// frames or of wall-clock seconds. A step that throws ends the run with the exception
// kept; `until` (checked after each step that did not end the routine) ends it early.
//
//   auto outcome = engine::testing::RunRoutine(*routine, [&] { world.Step(0.01); }, {.seconds = 10});
//   if (!outcome.ended) ADD_FAILURE() << "the routine did not end";
#include <chrono>
#include <exception>

namespace engine::testing {

struct RunLimits {
  int frames = 1 << 30;
  double seconds = 15;
};

struct RunOutcome {
  bool ended = false;       // MoveNext answered false
  bool stopped = false;     // `until` answered true first
  bool outOfTime = false;   // a limit passed first
  std::exception_ptr error;  // the step threw
  int steps = 0;            // steps that returned (the last included)
  int frames = 0;           // frames run between steps
};

template <class Routine, class Frame, class Until>
RunOutcome RunRoutine(Routine& routine, Frame&& frame, RunLimits limits, Until&& until) {
  RunOutcome out;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    bool more = false;
    try {
      more = routine.MoveNext();
    } catch (...) {
      out.error = std::current_exception();
      return out;
    }
    ++out.steps;
    if (!more) {
      out.ended = true;
      return out;
    }
    if (until()) {
      out.stopped = true;
      return out;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (out.frames >= limits.frames || elapsed.count() > limits.seconds) {
      out.outOfTime = true;
      return out;
    }
    ++out.frames;
    frame();
  }
}

template <class Routine, class Frame>
RunOutcome RunRoutine(Routine& routine, Frame&& frame, RunLimits limits = {}) {
  return RunRoutine(routine, frame, limits, [] { return false; });
}

// For runs whose failures should leave the test as the routine's exception.
inline const RunOutcome& RethrowError(const RunOutcome& outcome) {
  if (outcome.error) std::rethrow_exception(outcome.error);
  return outcome;
}

}  // namespace engine::testing
