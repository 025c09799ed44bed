#pragma once
// The black holes' views: a removed gem's flying copy (stretched towards the hole and
// shrunk into it), the hole node's own grow-hold-shrink (unused by the dissolve, which
// tweens the node itself) and the supernova's icon and explosion.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/tween_handle.h"
#include "puzzle_engine/presentation/sprite_anim.h"
#include "round/support/gem_color_to_type_mapping.h"

class Entity;

class BlackHoleBoostTriggerEffectGemView : public engine::Copyable<BlackHoleBoostTriggerEffectGemView> {
 public:
  static constexpr float HoleCenterToGemDistance = 2.0f;
  static constexpr engine::Vector3 Scale{0.2f, 2.f, 0.f};
  static constexpr engine::Vector3 ScaleFlipped{2.f, 0.2f, 0.f};
  static constexpr engine::Vector3 FinalSizeScale{0.1f, 0.1f, 0.f};

  GemColorToSpriteMapping _gemMapping;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  bool HasFinished = false;

  void Awake() override;
  void SetSprite(const Entity& entity);
  // Flies to the target in the duration (from is not used).
  engine::Coroutine StartAnimation(engine::Vector3 from, engine::Vector3 to, float duration);
  void OnDisable() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("spriteRenderer", _spriteRenderer); }

 private:
  engine::SequenceHandle _sequence;
};

class BlackHoleBoostTriggerEffectHoleView : public engine::Copyable<BlackHoleBoostTriggerEffectHoleView> {
 public:
  bool HasFinished = false;
  // Scales to 8 in 0.2 s, holds 0.4 s, back to 1 in 0.5 s.
  void Execute();

 private:
  engine::SequenceHandle _sequence;
};

class SuperNovaBlackHoleBoostTriggerEffectView : public engine::Copyable<SuperNovaBlackHoleBoostTriggerEffectView> {
 public:
  engine::Ref<engine::GameObject> _icon;
  engine::Ref<engine::SpriteRenderer> _iconRenderer;
  engine::Ref<SpriteAnim> _iconAnimation;  // optional: a still icon has none
  engine::Ref<engine::GameObject> _explosion;
  engine::Ref<engine::SpriteRenderer> _explosionRenderer;
  engine::Ref<SpriteAnim> _explosionAnimation;  // optional
  float _iconDuration = 0.5f;
  float _inOutDuration = 0.05f;
  float _timeScaler = 1.f;
  float _explosionDuration = 0.5f;

  engine::Coroutine Play();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("icon", _icon);
    visit("iconRenderer", _iconRenderer);
    visit("explosion", _explosion);
    visit("explosionRenderer", _explosionRenderer);
  }
};

GAME_TYPE_NAME(BlackHoleBoostTriggerEffectGemView, "BlackHoleBoostTriggerEffectGemView")
GAME_TYPE_NAME(BlackHoleBoostTriggerEffectHoleView, "BlackHoleBoostTriggerEffectHoleView")
GAME_TYPE_NAME(SuperNovaBlackHoleBoostTriggerEffectView, "SuperNovaBlackHoleBoostTriggerEffectView")
