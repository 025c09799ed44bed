#pragma once
// Test helper: a world with a manual stepper and a host component that runs routines.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"

struct RoutinePump {
  engine::TestWorld world;
  engine::Ref<engine::Component> host = engine::GameObject::Create("RoutineHost")->AddComponent<engine::Component>();

  std::shared_ptr<engine::RoutineHandle> Start(engine::RoutinePtr routine) { return host->StartCoroutine(routine); }
  // Runs the routine to its end; false when it did not end within the frames.
  bool Run(engine::RoutinePtr routine, int maxFrames = 1000) {
    if (!routine) return true;
    auto handle = Start(std::move(routine));
    return world.StepUntil([&] { return handle->IsDone(); }, maxFrames);
  }
};
