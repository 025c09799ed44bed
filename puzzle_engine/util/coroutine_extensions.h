#pragma once
// The board engine's own routine runner, for board code that has no scene component of
// its own (unrelated to the foundation's process-wide runner). The runner is an ordinary
// object of the current scene: when that scene goes, its routines stop, their promises
// stay pending for ever, and the next start makes a new runner.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "puzzle_engine/util/promise.h"

class CoroutineExtensions {
 public:
  // A component with no state or behaviour of its own, on which the routines run.
  class CoroutineRunner : public engine::Copyable<CoroutineRunner> {};

  // Starts the routine on the runner; the promise is resolved once it has ended (never,
  // when it fails or is stopped).
  static std::shared_ptr<Promise> RunCoroutine(engine::RoutinePtr routine);
  static std::shared_ptr<Promise> RunCoroutine(engine::Coroutine&& routine) {
    return RunCoroutine(std::move(routine).Share());
  }
  // Starts the routine on the runner directly, without a promise.
  static std::shared_ptr<engine::RoutineHandle> StartCoroutine(engine::RoutinePtr routine);
  static std::shared_ptr<engine::RoutineHandle> StartCoroutine(engine::Coroutine&& routine) {
    return StartCoroutine(std::move(routine).Share());
  }
  // The wrapper: its first step runs the routine nested, its second resolves the promise.
  static engine::Coroutine Coroutine(engine::RoutinePtr routine, std::shared_ptr<Promise> promise);

  // The current runner; empty before first use and once its object is destroyed.
  static engine::Ref<CoroutineRunner> runner();

 private:
  static CoroutineRunner& EnsureRunner();
};
