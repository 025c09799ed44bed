#pragma once
// Where the analytics client starts its routines: the component it was given, or the
// process-wide runner.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Zintu::Services::Tracking {

class CoroutinesHost {
 public:
  CoroutinesHost() = default;
  explicit CoroutinesHost(engine::Ref<engine::Component> component) : component_(std::move(component)) {}
  std::shared_ptr<engine::RoutineHandle> Start(engine::RoutinePtr routine) const;

 private:
  engine::Ref<engine::Component> component_;
};

}  // namespace Zintu::Services::Tracking
