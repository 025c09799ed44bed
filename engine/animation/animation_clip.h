#pragma once
// A keyframe clip: curves bound to properties of named child paths ("Body/Arm"; "" is the
// animated object itself), events at times, a length and a wrap mode. Sampling at a time
// with a weight blends each bound property from its current value toward the curve's
// (weight 1 sets it); the active flag and the sprite switch when the weight is 0.5 or more.
//
// Built-in properties: local position, Euler rotation and scale per axis, colour per
// channel and alpha of the object's sprite renderer, the active flag, and the sprite (the
// curve's value, rounded, picks one of the clip's sprites). A Custom binding hands the
// blended value to its own setter (UI alphas and anchored positions, for example).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/curves/animation_curve.h"
#include "engine/render/sprite.h"

namespace engine {

class GameObject;

enum class AnimatedProperty : int {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,
  ScaleX, ScaleY, ScaleZ,
  ColorR, ColorG, ColorB, Alpha,
  Active,
  Sprite,
  Custom,
};

enum class WrapMode : int { Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
  // Custom only: reads the current value (for blending; may be empty: blends from 0) and
  // writes the new one.
  std::function<float(GameObject&)> get;
  std::function<void(GameObject&, float)> set;
};

struct AnimationEvent {
  float time = 0.f;
  std::string functionName;
  std::function<void()> callback;  // optional; the animation component also reports the event
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name) : name(std::move(name)) {}

  std::string name;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<std::shared_ptr<const Sprite>> sprites;

  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  void SetCustomCurve(std::string path, AnimationCurve curve, std::function<float(GameObject&)> get,
                      std::function<void(GameObject&, float)> set);
  void AddEvent(AnimationEvent event);

  const std::vector<AnimationBinding>& bindings() const { return bindings_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  // The last key of any curve or event; SetLength overrides it.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  // Poses root's paths at `time` seconds of the clip (clamped to the clip), blended by
  // weight. Paths that do not resolve are skipped.
  void SampleAnimation(GameObject& root, float time, float weight = 1.f) const;
  // The same at a normalised time (0 the start, 1 the end of the clip).
  void SampleNormalized(GameObject& root, float t, float weight = 1.f) const { SampleAnimation(root, t * length(), weight); }

 private:
  std::vector<AnimationBinding> bindings_;
  std::vector<AnimationEvent> events_;  // by time
  float length_ = -1.f;
};

// The object at a slash-separated child path under root ("" is root itself); null when a
// name is missing.
GameObject* FindAnimationPath(GameObject& root, const std::string& path);

}  // namespace engine
