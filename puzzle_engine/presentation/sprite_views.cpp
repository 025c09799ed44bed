#include "puzzle_engine/presentation/sprite_views.h"

#include <algorithm>

#include "engine/runtime/log.h"

std::shared_ptr<const engine::Sprite> SpriteView::GetSprite(std::int32_t index) const {
  if (sprites.empty()) return nullptr;
  return sprites[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(sprites.size()) - 1))];
}

void SpriteView::SetSprite(std::int32_t index) {
  if (sprites.empty() || index >= static_cast<std::int32_t>(sprites.size())) {
    engine::Log::Error("Missing sprite index reference!");
    return;
  }
  if (SpriteRenderer) SpriteRenderer->sprite = GetSprite(index);
}

void AnimatedSpriteView::SetSprite(const Entity&) {
  if (Animator) Animator->PlayAnimation(_targetAnimationName);
}
