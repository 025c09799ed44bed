#pragma once
// A curve of keyframes for custom eases and animation clips. Between two keys it is a
// cubic Hermite segment from the keys' values and tangents (slope per second); an
// infinite tangent holds the left key's value until the next key (a step, e.g. for an
// active flag or a sprite index). Before the first key and after the last the curve
// holds the end value.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight lines through the points (tangents set to the slopes).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Steps: each key's value holds until the next key.
  static AnimationCurve Steps(std::initializer_list<Keyframe> keys);

  // Inserts a key in time order (one at the same time is replaced); answers its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  // Sets every key's tangents to the slope of the lines through its neighbours.
  void SmoothTangents();

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  // The last key's time (0 without keys).
  float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
