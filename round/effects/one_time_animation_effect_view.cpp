/*
 * Switching the object on starts the named animation, and the animator's completion callback leads
 * to Completed, which hands over to the finish callback or destroys the object.
 */
#include "round/effects/one_time_animation_effect_view.h"

#include "engine/core/game_object.h"

void OneTimeAnimationEffectView::Awake() { _animator = GetComponentInChildren<SpriteAnim>(true); }

void OneTimeAnimationEffectView::OnEnable() {
  if (_animator && !_targetAnimationName.empty()) _animator->PlayAnimation(_targetAnimationName);
}

void OneTimeAnimationEffectView::Start() {
  // Subscribes once; the callback then serves every later replay.
  if (!_animator || _subscribed) return;
  _subscribed = true;
  _animator->OnAnimationCompleted = [this] { Completed(); };
}

void OneTimeAnimationEffectView::Completed() {
  if (OnFinishedAnimation) {
    OnFinishedAnimation(*this);
    return;
  }
  engine::Object::Destroy(&gameObject());
}

void OneTimeAnimationEffectView::Reset() {
  if (_animator) _animator->Reset();
}
