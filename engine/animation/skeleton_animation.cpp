/*
 * Plays one clip at a time on a single track: SetAnimation fills the track and poses its first
 * frame, then Update advances the time and poses again. The track holds a raw pointer to a clip
 * owned through skeletonData, so that data must stay alive while the track is in use.
 */
#include "engine/animation/skeleton_animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a && a->name == name) return a.get();
  return nullptr;
}

bool SkeletonAnimation::SetAnimation(int trackIndex, std::string_view name, bool loopTrack) {
  if (trackIndex != 0 || !skeletonData) return false;
  const AnimationClip* found = skeletonData->FindAnimation(name);
  if (!found) return false;
  track_ = Track{found, 0.f, loopTrack, false};
  if (attached()) found->SampleAnimation(gameObject(), 0.f);
  return true;
}

void SkeletonAnimation::ClearTrack(int trackIndex) {
  if (trackIndex == 0) track_ = Track{};
}

const SkeletonAnimation::Track* SkeletonAnimation::GetCurrent(int trackIndex) const {
  return trackIndex == 0 && track_.animation ? &track_ : nullptr;
}

void SkeletonAnimation::Start() {
  // An animation set before the component starts wins over animationName.
  if (!animationName.empty() && !track_.animation) SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::Update() {
  if (!track_.animation || track_.complete) return;
  const float length = track_.animation->length();
  track_.time += Time::deltaTime() * timeScale;
  float shown = track_.time;
  if (length <= 0.f) {
    shown = 0.f;
    track_.complete = !track_.loop;
  } else if (track_.loop) {
    // Only the shown time wraps, the track's own keeps growing: 1.5 s into a 1 s clip shows 0.5 s.
    shown = std::fmod(track_.time, length);
  } else if (track_.time >= length - 1e-5f) {
    // The tolerance lets summed frame steps that land just short of the end still complete, posed
    // at the exact end.
    shown = length;
    track_.complete = true;
  }
  track_.animation->SampleAnimation(gameObject(), shown);
}

}  // namespace engine
