#pragma once
// What a spawned boost looks like: the icon on the group's first gem (its sprite by the
// gem's colour) and the short pop that introduces it.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/tween_handle.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "round/support/gem_color_to_type_mapping.h"

class BoostIconSpriteView : public engine::Copyable<BoostIconSpriteView, BaseSpriteView> {
 public:
  GemColorToSpriteMapping GemIconMapping;
  // NotSupportedException "Entity not of type EntityType.Gem" for any other entity.
  void SetSprite(const Entity& entity) override;
};

class BoostSpawnEffectView : public engine::Copyable<BoostSpawnEffectView> {
 public:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  std::function<void(engine::GameObject&)> OnEffectFinishedHandler;

  void Awake() override;
  // Scale to 1.5 in 0.1 s, the sprite to half alpha from 0.1 s, back to 1 after the first
  // scale; then the handler and the node's destruction.
  void Start() override;
  // Killed with completion: the completion still runs.
  void OnDisable() override;

 private:
  void Finished();
  engine::SequenceHandle _sequence;
  bool _finished = false;
};

GAME_TYPE_NAME(BoostIconSpriteView, "BoostIconSpriteView")
GAME_TYPE_NAME(BoostSpawnEffectView, "BoostSpawnEffectView")
