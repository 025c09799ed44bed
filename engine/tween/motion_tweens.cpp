/*
 * Gives each vector tween its shape by overriding the hooks of Tweener. OnStartup derives data
 * from the start value or duration: a nearer rotation target, a table of shake offsets, or a path
 * with its arc lengths. Apply then eases t, computes a value from that data and hands it to Set.
 * Shake and path index their tables without checking for empty ones, so OnStartup must run before
 * Apply.
 */
#include "engine/tween/motion_tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Reduces the turn to within 180 degrees either way. From 350 to 10 the difference is -340, which
// becomes 20, so the target is 370: the result may lie outside 0..360, and must, for plain
// interpolation to take the short way.
float ShortestTarget(float from, float to) {
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  return from + delta;
}

float Length(Vector3 v) { return std::sqrt(Vector3::Dot(v, v)); }
}  // namespace

void RotationTweener::OnStartup() {
  if (mode_ == RotateMode::Fast) {
    end_ = {ShortestTarget(start_.x, end_.x), ShortestTarget(start_.y, end_.y), ShortestTarget(start_.z, end_.z)};
    // change_ has to follow end_, which has just moved.
    change_ = end_ - start_;
  }
}

PunchTweener::PunchTweener(Getter getter, Setter setter, Vector3 punch, int vibrato, float elasticity)
    : Tweener(std::move(getter), std::move(setter), Vector3::zero()),
      punch_(punch),
      vibrato_(vibrato < 1 ? 1 : vibrato),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

void PunchTweener::Apply(float t, int /*loop*/, bool /*forward*/) {
  const float e = Eased(t);
  // Pins the finish to the exact start value, also for eases that pass 1 early.
  if (e >= 1.f) {
    Set(start_);
    return;
  }
  // The sine runs through vibrato * duration full cycles: 10 over half a second gives 5. The floor
  // of 0.05 keeps some swing in very short tweens. Only the negative half is scaled by elasticity,
  // so 0 never crosses to the far side.
  const float wave = std::sin(e * std::numbers::pi_v<float> * static_cast<float>(vibrato_) * std::max(duration, 0.05f) * 2.f);
  const float swing = (1.f - e) * (wave >= 0.f ? wave : wave * elasticity_);
  Set(start_ + punch_ * swing);
}

ShakeTweener::ShakeTweener(Getter getter, Setter setter, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut, Random& random)
    : Tweener(std::move(getter), std::move(setter), Vector3::zero()),
      strength_(strength),
      vibrato_(vibrato < 1 ? 1 : vibrato),
      randomness_(std::clamp(randomness, 0.f, 180.f)),
      fadeOut_(fadeOut),
      random_(random) {}

void ShakeTweener::OnStartup() {
  // One offset per shake, at least two: vibrato 10 over 0.5 seconds gives 5, fading as 1, 0.8,
  // 0.6, 0.4, 0.2. The table holds one entry more, so size() - 1 is the number of segments Apply
  // spreads the time over.
  const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration)));
  offsets_.assign(static_cast<std::size_t>(count) + 1, Vector3::zero());
  // Each offset turns from the last by up to `randomness` degrees, so the shake wanders
  // rather than flickering; offsets alternate sides.
  float angle = random_.Range(0.f, 360.f);
  for (int i = 0; i < count; ++i) {
    angle += 180.f + random_.Range(-randomness_, randomness_);
    const float rad = angle * std::numbers::pi_v<float> / 180.f;
    const float fade = fadeOut_ ? 1.f - static_cast<float>(i) / static_cast<float>(count) : 1.f;
    const float depth = random_.Range(-1.f, 1.f);
    offsets_[static_cast<std::size_t>(i)] = {std::cos(rad) * strength_.x * fade, std::sin(rad) * strength_.y * fade,
                                             depth * strength_.z * fade};
  }
}

void ShakeTweener::Apply(float t, int /*loop*/, bool /*forward*/) {
  // Back and elastic eases leave 0..1, and a negative position must not be cast to an unsigned
  // index.
  const float e = std::clamp(Eased(t), 0.f, 1.f);
  const float at = e * static_cast<float>(offsets_.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(at), offsets_.size() - 1);
  if (i + 1 >= offsets_.size()) {
    Set(start_);
    return;
  }
  const float f = at - static_cast<float>(i);
  // Segment i runs from the previous offset to its own; the first one leaves from rest.
  const Vector3 a = i == 0 ? Vector3::zero() : offsets_[i - 1];
  const Vector3 b = offsets_[i];
  Set(start_ + tween_value::Lerp(a, b, f));
}

void JumpTweener::Apply(float t, int /*loop*/, bool /*forward*/) {
  const float e = Eased(t);
  Vector3 value = tween_value::Lerp(start_, end_, e);
  // Each hop is the parabola 4f(1 - f), which peaks at 1 when f is 0.5. With 2 jumps, e = 0.25 is
  // the top of the first hop and e = 0.5 touches down between them. The ends and any overshoot get
  // no height.
  if (e > 0.f && e < 1.f) {
    const float hop = e * static_cast<float>(jumps_);
    const float f = hop - std::floor(hop);
    value.y += power_ * 4.f * f * (1.f - f);
  }
  Set(value);
}

// The base is initialised before the members, so back() is read before the vector is moved from.
PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints)
    : Tweener(std::move(getter), std::move(setter), waypoints.empty() ? Vector3::zero() : waypoints.back()),
      waypoints_(std::move(waypoints)) {}

Vector3 PathTweener::CatmullRom(const std::vector<Vector3>& points, float u) {
  if (points.empty()) return Vector3::zero();
  if (points.size() == 1) return points[0];
  const int segments = static_cast<int>(points.size()) - 1;
  const float s = std::clamp(u, 0.f, 1.f) * static_cast<float>(segments);
  // The cap keeps u = 1 in the last segment with t = 1 instead of starting one past it. With 4
  // points, u = 0.5 gives s = 1.5: halfway through segment 1.
  const int i = std::min(static_cast<int>(s), segments - 1);
  const float t = s - static_cast<float>(i);
  auto at = [&](int k) { return points[static_cast<std::size_t>(std::clamp(k, 0, segments))]; };
  // The curve needs a neighbour on both sides, so at each end the inner point is mirrored through
  // the end point. With just two points this makes a straight line.
  const Vector3 p0 = i == 0 ? at(0) * 2.f - at(1) : at(i - 1);
  const Vector3 p1 = at(i);
  const Vector3 p2 = at(i + 1);
  const Vector3 p3 = i + 1 == segments ? at(segments) * 2.f - at(segments - 1) : at(i + 2);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}

void PathTweener::OnStartup() {
  points_.clear();
  points_.push_back(start_);
  points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
  end_ = points_.back();
  // Adds up the straight distances between 64 even steps of u, so entry i is the approximate
  // length travelled at u = i / 64.
  lengths_.assign(kSamples + 1, 0.f);
  Vector3 last = points_.front();
  for (int i = 1; i <= kSamples; ++i) {
    const Vector3 p = CatmullRom(points_, static_cast<float>(i) / kSamples);
    lengths_[static_cast<std::size_t>(i)] = lengths_[static_cast<std::size_t>(i - 1)] + Length(p - last);
    last = p;
  }
}

void PathTweener::Apply(float t, int /*loop*/, bool /*forward*/) {
  const float e = Eased(t);
  if (e >= 1.f || lengths_.back() <= 0.f) {
    Set(e >= 1.f ? end_ : start_);
    return;
  }
  if (e <= 0.f) {
    Set(start_);
    return;
  }
  const float want = e * lengths_.back();
  // Finds the first sample at or beyond the wanted distance, then interpolates back to u. If
  // samples 19 and 20 lie at 4.9 and 5.1, a distance of 5 gives u = 19.5 / 64. The index is at
  // least 1 so that a previous sample exists, and the span check avoids dividing by zero where
  // points coincide.
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
  const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
  const float span = lengths_[i] - lengths_[i - 1];
  const float f = span > 0.f ? (want - lengths_[i - 1]) / span : 0.f;
  Set(CatmullRom(points_, (static_cast<float>(i - 1) + f) / kSamples));
}

}  // namespace engine
