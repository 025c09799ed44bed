/*
 * Starts a routine on the host's component if it has one, otherwise through CoroutineRunner; a
 * null routine gives a null handle.
 */
#include "telemetry/tracking/coroutines_host.h"

#include "foundation/routines/coroutine_runner.h"

namespace Zintu::Services::Tracking {

std::shared_ptr<engine::RoutineHandle> CoroutinesHost::Start(engine::RoutinePtr routine) const {
  if (!routine) return nullptr;
  if (component_) return component_->StartCoroutine(std::move(routine));
  return CoroutineRunner::StartRoutine(std::move(routine));
}

}  // namespace Zintu::Services::Tracking
