/*
 * Plays up to four independent tweens on one object. Each aspect is first set to its start value
 * and then tweened to its end, with the shared duration and loop count but its own curve.
 */
#include "round/effects/simple_sprite_tween_effect_view.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/tween/tweens.h"

void SimpleSpriteTweenEffectView::Awake() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SimpleSpriteTweenEffectView::Play() {
  engine::Transform& t = transform();
  // Equal ends skip the start value too, so the object keeps the rotation it has.
  if (_tweenRotation && _startRotation != _endRotation) {
    t.SetRotation(engine::Quaternion::Euler(_startRotation));
    engine::tweens::Rotate(t, _endRotation, _duration, _tweenRotationType)
        .SetEase(_rotationCurve)
        .SetLoops(_amountOfLoops);
  }
  if (_tweenPos && _startPosition != _endPosition) {
    t.localPosition = _startPosition;
    engine::tweens::Move(t, _endPosition, _duration).SetEase(_posCurve).SetLoops(_amountOfLoops);
  }
  if (_tweenScale && _startScale != _endScale) {
    t.localScale = _startScale;
    engine::tweens::Scale(t, _endScale, _duration).SetEase(_scaleCurve).SetLoops(_amountOfLoops);
  }
  // Without a renderer on the object only the colour is left out.
  if (_tweenColor && _startColor != _endColor && _spriteRenderer) {
    _spriteRenderer->color = _startColor;
    engine::tweens::ColorTo(*_spriteRenderer, _endColor, _duration).SetEase(_colorCurve).SetLoops(_amountOfLoops);
  }
}
