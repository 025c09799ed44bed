/*
 * Exposes the component's own coroutine calls to commands and services. Both start forms do the
 * same: they move the routine on and return the handle needed to stop it.
 */
#include "foundation/commands/coroutine_runner.h"

namespace Foundation {

std::shared_ptr<engine::RoutineHandle> CoroutineRunner::StartRoutine(engine::RoutinePtr routine) {
  return StartCoroutine(std::move(routine));
}

std::shared_ptr<engine::RoutineHandle> CoroutineRunner::StartRoutineInternal(engine::RoutinePtr routine) {
  return StartCoroutine(std::move(routine));
}

void CoroutineRunner::StopRoutine(const std::shared_ptr<engine::RoutineHandle>& handle) { StopCoroutine(handle); }

void CoroutineRunner::StopAllRoutines() { StopAllCoroutines(); }

}  // namespace Foundation
