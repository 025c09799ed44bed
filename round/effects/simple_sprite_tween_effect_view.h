#pragma once
// A sprite tweened between set values: rotation, position, scale and colour, each only when
// switched on and its two ends differ, each over the same duration with its own curve and
// repeated the same number of times (-1: endless). Plays once when the object starts.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/curves/animation_curve.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/motion_tweens.h"

class SimpleSpriteTweenEffectView : public engine::Copyable<SimpleSpriteTweenEffectView> {
 public:
  bool _tweenPos = false;
  engine::Vector3 _startPosition{};
  engine::Vector3 _endPosition{};
  engine::AnimationCurve _posCurve = LinearCurve();

  bool _tweenRotation = false;
  engine::RotateMode _tweenRotationType = engine::RotateMode::Fast;
  engine::Vector3 _startRotation{1.f, 1.f, 1.f};  // Euler angles
  engine::Vector3 _endRotation{1.f, 1.f, 1.f};
  engine::AnimationCurve _rotationCurve = LinearCurve();

  bool _tweenScale = false;
  engine::Vector3 _startScale{1.f, 1.f, 1.f};
  engine::Vector3 _endScale{1.f, 1.f, 1.f};
  engine::AnimationCurve _scaleCurve = LinearCurve();

  bool _tweenColor = false;
  engine::Color _startColor = engine::Color::white();
  engine::Color _endColor = engine::Color::white();
  engine::AnimationCurve _colorCurve = LinearCurve();

  float _duration = 1.f;  // one iteration
  int _amountOfLoops = -1;

  void Awake() override;
  void Start() override { Play(); }
  // Starts the configured tweens from their start values.
  void Play();

 private:
  static engine::AnimationCurve LinearCurve() { return engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f); }

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

GAME_TYPE_NAME(SimpleSpriteTweenEffectView, "SimpleSpriteTweenEffectView")
