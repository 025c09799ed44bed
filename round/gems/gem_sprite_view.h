#pragma once
// The sprite part of a gem's view: the sprite of the gem's colour, or its grey misclick
// sprite while a misclick greys the gem out.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "round/support/gem_color_to_type_mapping.h"

class GemSpriteView : public engine::Copyable<GemSpriteView, BaseSpriteView> {
 public:
  GemColorToSpriteMapping _spriteMapping;
  GemColorToSpriteMapping _missClickGemMapping;

  void SetSprite(EntityColor color);
  // NotSupportedException "Entity not of type EntityType.Gem" for any other entity.
  void SetSprite(const Entity& entity) override;
  void ToggleMissclick(const Entity& entity, bool missclick);

 private:
  static void RequireGem(const Entity& entity);
};

GAME_TYPE_NAME(GemSpriteView, "GemSpriteView")
