/*
 * Turns normalised time into progress with one closed-form formula per ease. EaseValue picks the
 * formula in a switch and passes the bounce and elastic families to two helpers, building their
 * in-out forms from two half-size pieces joined at 0.5. No state is kept between calls. Outside
 * Elastic, t is not clamped, so callers are expected to pass 0..1.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.f;
constexpr float kTwoPi = kPi * 2.f;

// Four parabolas of equal steepness that meet at height 1. 7.5625 is 2.75 squared, so the first
// arc reaches 1 at t = 1/2.75; the second dips to 0.75 at t = 1.5/2.75 and is back at 1 by 2/2.75.
float OutBounce(float t) {
  if (t < 1.f / 2.75f) return 7.5625f * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool out) {
  // The decaying wave still has up to amplitude / 1024 left at its faded end, so both ends are
  // returned exactly.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  if (period <= 0.f) period = 0.3f;
  float s;
  // s shifts the wave so that amplitude * sin(s * 2pi / period) is 1, which puts the strong end of
  // the curve on its end value. An amplitude below 1 would give asin an argument above 1 and yield
  // NaN, so it is raised to 1, where the shift is a quarter period.
  if (amplitude < 1.f) {
    amplitude = 1.f;
    s = period / 4.f;
  } else {
    s = period / kTwoPi * std::asin(1.f / amplitude);
  }
  if (out) return amplitude * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
  t -= 1.f;
  return -(amplitude * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / period));
}
}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.f);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 2.f * t - 2.f;
      return 0.5f * u * u * u + 1.f;
    }
    case Ease::InBack:
      return t * t * ((overshoot + 1.f) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
    }
    case Ease::InOutBack: {
      const float s = overshoot * 1.525f;
      float u = t * 2.f;
      if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
      u -= 2.f;
      return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
    case Ease::InElastic:
      return Elastic(t, overshoot, period, false);
    case Ease::OutElastic:
      return Elastic(t, overshoot, period, true);
    case Ease::InOutElastic:
      if (t < 0.5f) return 0.5f * Elastic(t * 2.f, overshoot, period, false);
      return 0.5f + 0.5f * Elastic(t * 2.f - 1.f, overshoot, period, true);
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * t));
      return 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    case Ease::Unset:
    case Ease::Custom:
      break;
  }
  // Custom carries no curve in this overload, so it falls back to linear progress.
  return t;
}

}  // namespace engine
