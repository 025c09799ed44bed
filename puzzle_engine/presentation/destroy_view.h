#pragma once
// An effect that destroys its object `time` seconds of board time after it woke, so a
// paused board keeps its effects.
#include "engine/core/component.h"
#include "engine/runtime/type_name.h"

class DestroyView : public engine::Copyable<DestroyView> {
 public:
  float time = 0.f;  // set in the blueprint
  float destroyTime = 0.f;

  void Awake() override;
  void Update() override;
};

GAME_TYPE_NAME(DestroyView, "DestroyView")
