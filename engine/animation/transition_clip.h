#pragma once
// A screen transition: a name, a duration and a sample function over normalised time
// (0 at the start, 1 at the end). Made from code, or from a keyframe clip posed on a root
// object (the clip's length maps onto 0..1).
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

class TransitionClip {
 public:
  using SampleFunction = std::function<void(float t)>;

  TransitionClip(std::string name, float duration, SampleFunction sample)
      : name_(std::move(name)), duration_(duration), sample_(std::move(sample)) {}
  // Samples `clip` on root at t x the clip's length; duration defaults to that length. A
  // destroyed root makes sampling do nothing.
  static TransitionClip FromClip(std::shared_ptr<const AnimationClip> clip, GameObject& root, float duration = -1.f);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  // t is clamped to 0..1.
  void Sample(float t) const;

 private:
  std::string name_;
  float duration_;
  SampleFunction sample_;
};

}  // namespace engine
