#pragma once
// Runs a routine with everything nested in it inside one routine, so that an exception
// anywhere in it is handed to onError instead of ending the caller's chain. The last
// value the inner routine yielded is kept in *result when one is given.
#include <exception>
#include <functional>

#include "engine/core/coroutine.h"

namespace Zintu::Services::TrackingCore {

engine::Coroutine Guarded(engine::RoutinePtr inner, std::function<void(std::exception_ptr)> onError,
                          std::shared_ptr<engine::Value> result = nullptr);

}  // namespace Zintu::Services::TrackingCore
