#pragma once
// Plays every keyframe clip of its object's animation one after another, from the first,
// when it starts and each time it is enabled again.
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"

class AnimationSequencer : public engine::Copyable<AnimationSequencer> {
 public:
  engine::Ref<engine::Animation> anim;
  std::vector<std::string> animNames;

  void Start() override;
  void OnEnable() override;
  bool started() const { return _started; }

 private:
  void Play();
  bool _started = false;
};

GAME_TYPE_NAME(AnimationSequencer, "AnimationSequencer")
