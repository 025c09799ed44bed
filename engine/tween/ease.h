#pragma once
// Ease functions: map the normalised time of a tween (0..1) to its progress, 0 at the
// start and 1 at the end; back and elastic go past the ends on the way. Unset stands for
// the library's default ease, OutQuad.
#include "engine/curves/animation_curve.h"

namespace engine {

enum class Ease : int {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InBack = 11,
  OutBack = 12,
  InOutBack = 13,
  InElastic = 14,
  OutElastic = 15,
  InOutElastic = 16,
  InBounce = 17,
  OutBounce = 18,
  InOutBounce = 19,
  Custom = 20,  // an AnimationCurve over 0..1
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// overshoot: how far back eases go past the ends (1.70158 is a 10% overshoot); for elastic
// eases the amplitude (at least 1). period: elastic eases only (0 means 0.3).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f);
// A curve ease: the curve read at t (the curve is expected to run over 0..1).
inline float EaseValue(const AnimationCurve& curve, float t) { return curve.Evaluate(t); }

}  // namespace engine
