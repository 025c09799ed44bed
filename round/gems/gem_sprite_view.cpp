/*
 * Picks a gem's sprite by colour from one of two mappings, normal or misclick, after checking that
 * the entity is a gem.
 */
#include "round/gems/gem_sprite_view.h"

void GemSpriteView::RequireGem(const Entity& entity) {
  if (entity.type != "Gem") throw engine::NotSupportedException("Entity not of type EntityType.Gem");
}

void GemSpriteView::SetSprite(EntityColor color) {
  if (SpriteRenderer) SpriteRenderer->sprite = _spriteMapping.GetMappedTypeOfColor(color);
}

void GemSpriteView::SetSprite(const Entity& entity) {
  RequireGem(entity);
  SetSprite(entity.color);
}

// Switching back sets the sprite from the entity's present colour, so no earlier sprite has to be
// remembered.
void GemSpriteView::ToggleMissclick(const Entity& entity, bool missclick) {
  RequireGem(entity);
  if (!missclick) {
    SetSprite(entity);
    return;
  }
  if (SpriteRenderer) SpriteRenderer->sprite = _missClickGemMapping.GetMappedTypeOfColor(entity.color);
}
