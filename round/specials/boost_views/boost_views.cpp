/*
 * Puts the icon sprite for a gem's colour on its renderer, and plays a short pop that destroys its
 * own node when done. The pop ends through the same completion step whether its sequence runs out
 * or the view is disabled early.
 */
#include "round/specials/boost_views/boost_views.h"

#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/board/entity.h"

void BoostIconSpriteView::SetSprite(const Entity& entity) {
  if (entity.type != "Gem") throw engine::NotSupportedException("Entity not of type EntityType.Gem");
  const auto& sprite = GemIconMapping.GetMappedTypeOfColor(entity.color);
  // A colour without a mapped sprite leaves the current sprite in place.
  if (SpriteRenderer && sprite) SpriteRenderer->sprite = sprite;
}

void BoostSpawnEffectView::Awake() {
  if (!_spriteRenderer) _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void BoostSpawnEffectView::Start() {
  _sequence = engine::tweens::Sequence();
  _sequence.Append(engine::tweens::Scale(transform(), engine::Vector3{1.5f, 1.5f, 1.f}, 0.1f));
  if (_spriteRenderer) _sequence.Insert(0.1f, engine::tweens::Fade(*_spriteRenderer, 0.5f, 0.1f));
  _sequence.Append(engine::tweens::Scale(transform(), engine::Vector3{1.f, 1.f, 1.f}, 0.1f));
  _sequence.OnComplete([this] { Finished(); });
}

void BoostSpawnEffectView::OnDisable() {
  if (_sequence.IsActive()) _sequence.Kill(true);
}

void BoostSpawnEffectView::Finished() {
  if (_finished) return;
  // Set before the handler and Destroy run, so a second call, such as one from OnDisable during
  // destruction, does nothing.
  _finished = true;
  if (OnEffectFinishedHandler) OnEffectFinishedHandler(gameObject());
  engine::Object::Destroy(&gameObject());
}
