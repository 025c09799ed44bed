/*
 * Steps a routine and its nested routines on one stack and passes on each yielded value until the
 * chain ends or throws.
 */
#include "telemetry/tracking_core/guarded_routine.h"

#include "foundation/routines/flatten_move_next.h"

namespace Zintu::Services::TrackingCore {

engine::Coroutine Guarded(engine::RoutinePtr inner, std::function<void(std::exception_ptr)> onError,
                          std::shared_ptr<engine::Value> result) {
  RoutineStack stack;
  engine::RoutinePtr current = std::move(inner);
  engine::Value value;
  while (current) {
    bool more = false;
    try {
      more = Coroutines::FlattenMoveNext(stack, current, value);
    } catch (...) {
      if (onError) onError(std::current_exception());
      // After an error *result stays untouched, so the caller finds what it held before.
      co_return;
    }
    if (!more) break;
    co_yield value;
  }
  if (result) *result = value;
}

}  // namespace Zintu::Services::TrackingCore
