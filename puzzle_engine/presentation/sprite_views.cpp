/*
 * Turns an entity's state into sprites and keyframe clips. Awake looks up the player and the
 * sprite view once, and the clip calls do nothing when the player is missing. An idle clip has to
 * be set before PlayAnimation for it to be queued behind the played clip.
 */
#include "puzzle_engine/presentation/sprite_views.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/runtime/log.h"

std::shared_ptr<const engine::Sprite> SpriteView::GetSprite(std::int32_t index) const {
  if (sprites.empty()) return nullptr;
  // With 5 sprites, index 7 gives sprite 4 and -1 gives sprite 0; SetSprite turns the 7 away
  // before it gets here.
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


void BoardEntityView::Awake() {
  animation = GetComponentInChildren<engine::Animation>(true);
  spriteView = GetComponent<BaseSpriteView>();
}

void BoardEntityView::OnDisable() {
  engine::Animation* player = animation.Get();
  if (!player || !player->isPlaying()) return;
  // Order matters: the times move to the end, Sample puts that pose on the objects, and only then
  // are the clips stopped.
  for (const auto& state : player->states())
    if (state->enabled) state->time = state->length();
  player->Sample();
  player->Stop();
}

void BoardEntityView::RotateView(float angle) {
  transform().localRotation = engine::Quaternion::Euler(0.f, 0.f, angle);
}

bool BoardEntityView::HasAnimation(std::string_view name) const {
  return animation && animation->GetState(name) != nullptr;
}

void BoardEntityView::SetIdleAnimation(const std::string& name) {
  if (!HasAnimation(name)) return;
  idleAnimation = name;
  animation->PlayQueued(name, engine::QueueMode::CompleteOthers);
}

void BoardEntityView::PlayAnimation(const std::string& name, bool ignoreIfNotAvailable) {
  if (!animation) return;
  // Leaves before the rewind below, so the running clip keeps its time; without the flag the
  // rewind happens even for a missing name.
  if (ignoreIfNotAvailable && !HasAnimation(name)) return;
  if (animation->isPlaying() && animation->clip) {
    if (engine::AnimationState* rest = animation->GetState(animation->clip->name)) {
      rest->time = 0.f;
      animation->Sample();
    }
  }
  animation->Play(name);
  if (!idleAnimation.empty()) animation->PlayQueued(idleAnimation, engine::QueueMode::CompleteOthers);
}

void BoardEntityView::StopAllAnimations() {
  if (animation) animation->Stop();
}

void BoardEntityView::StopAnimation(std::string_view name) {
  if (animation) animation->Stop(name);
}
