#pragma once
// A minimal skeletal-animation player: a skeleton is the object's bone hierarchy (child
// objects by path) and its animations are keyframe clips by name. It plays one animation
// on track 0, looping as `loop` says; setting a new one replaces it from its start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

struct SkeletonData {
  std::vector<std::shared_ptr<const AnimationClip>> animations;
  const AnimationClip* FindAnimation(std::string_view name) const;
};

class SkeletonAnimation final : public Copyable<SkeletonAnimation> {
 public:
  std::shared_ptr<const SkeletonData> skeletonData;
  // Played when the component starts, if set.
  std::string animationName;
  bool loop = true;
  float timeScale = 1.f;

  struct Track {
    const AnimationClip* animation = nullptr;
    float time = 0.f;
    bool loop = false;
    bool complete = false;
  };

  // Track 0 only; false for another track or an unknown animation (the track is left).
  bool SetAnimation(int trackIndex, std::string_view name, bool loopTrack);
  void ClearTrack(int trackIndex);
  const Track* GetCurrent(int trackIndex) const;

  void Start() override;
  void Update() override;

 private:
  Track track_;
};

}  // namespace engine
