#pragma once
// The play state of one clip on an animation component: time, speed, weight and whether
// it plays. Normalised time is time / length.
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
      : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  const std::shared_ptr<const AnimationClip>& clipPtr() const { return clip_; }
  float length() const { return clip_->length(); }

  float time = 0.f;
  float speed = 1.f;
  float weight = 1.f;
  bool enabled = false;  // playing (or posed by Sample)
  WrapMode wrapMode;

  float normalizedTime() const {
    const float len = length();
    return len > 0.f ? time / len : 0.f;
  }
  void SetNormalizedTime(float t) { time = t * length(); }

 private:
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
};

}  // namespace engine
