#pragma once
// The component on the application object on which commands and services run their
// routines; bound in the root injector under its own type.
#include <memory>

#include "engine/core/component.h"
#include "engine/runtime/type_name.h"

namespace Foundation {

class CoroutineRunner : public engine::Component {
 public:
  // Runs the first step inside the call; later steps once per frame.
  std::shared_ptr<engine::RoutineHandle> StartRoutine(engine::RoutinePtr routine);
  std::shared_ptr<engine::RoutineHandle> StartRoutineInternal(engine::RoutinePtr routine);
  void StopRoutine(const std::shared_ptr<engine::RoutineHandle>& handle);
  void StopAllRoutines();
};

}  // namespace Foundation

GAME_TYPE_NAME(Foundation::CoroutineRunner, "Foundation.CoroutineRunner")
