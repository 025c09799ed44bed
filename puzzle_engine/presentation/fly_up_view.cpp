/*
 * Shows a sprite and runs two tweens of equal length, so it reaches half size just as it arrives.
 */
#include "puzzle_engine/presentation/fly_up_view.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

float FlyUpView::FlyToPos(std::shared_ptr<const engine::Sprite> sprite, engine::Vector3 worldPosition) {
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
  gameObject().SetActive(true);
  auto& t = transform();
  t.localScale = {1.f, 1.f, 1.f};
  engine::tweens::Scale(t, 0.5f, duration);
  // The callback holds a reference it can test, since the object may be gone before the flight
  // ends.
  engine::Ref<engine::GameObject> self = gameObjectRef();
  engine::tweens::Move(t, worldPosition, duration).OnComplete([self] {
    if (self) engine::Object::Destroy(&*self);
  });
  return duration;
}
