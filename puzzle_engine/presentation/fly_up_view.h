#pragma once
// An effect that shows a sprite and flies it to a world position, shrinking to half, then
// destroys itself.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"

class FlyUpView : public engine::Copyable<FlyUpView> {
 public:
  static constexpr float duration = 0.75f;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Awake() override {
    if (!spriteRenderer) spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
  }
  // Answers how long the flight takes.
  float FlyToPos(std::shared_ptr<const engine::Sprite> sprite, engine::Vector3 worldPosition);
};

GAME_TYPE_NAME(FlyUpView, "FlyUpView")
