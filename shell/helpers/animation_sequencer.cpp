#include "shell/helpers/animation_sequencer.h"

void AnimationSequencer::Start() {
  anim = GetComponent<engine::Animation>();
  animNames.clear();
  if (anim) {
    for (const auto& state : anim->states()) animNames.push_back(state->name());
    // Pose the object at the start of the first clip before anything plays.
    if (!animNames.empty()) {
      engine::AnimationState* first = anim->GetState(animNames.front());
      first->enabled = true;
      first->weight = 1.f;
      first->SetNormalizedTime(0.f);
      anim->Sample();
      first->enabled = false;
    }
  }
  _started = true;
  Play();
}

void AnimationSequencer::OnEnable() { Play(); }

void AnimationSequencer::Play() {
  if (!_started || !anim) return;
  // Stopping can start a queued clip; stop until nothing plays.
  for (int guard = 0; anim->isPlaying() && guard < 64; ++guard) anim->Stop();
  for (const auto& name : animNames) anim->PlayQueued(name, engine::QueueMode::CompleteOthers);
}
