/*
 * Wraps a keyframe clip in a sample function and bounds the progress passed to it.
 */
#include "engine/animation/transition_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

TransitionClip TransitionClip::FromClip(std::shared_ptr<const AnimationClip> clip, GameObject& root, float duration) {
  const float length = clip ? clip->length() : 0.f;
  std::string name = clip ? clip->name : std::string();
  Ref<GameObject> target(&root);
  // Only a negative duration falls back to the clip's length; 0 is kept. The duration does not
  // affect which pose a given t shows.
  return TransitionClip(std::move(name), duration >= 0.f ? duration : length, [clip, target, length](float t) {
    if (GameObject* go = target.Get(); go && clip) clip->SampleAnimation(*go, t * length, 1.f);
  });
}

void TransitionClip::Sample(float t) const {
  if (!sample_) return;
  // NaN is handled first because std::clamp would pass it through.
  sample_(std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f));
}

}  // namespace engine
