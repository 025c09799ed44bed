#pragma once
// A frame animation played once each time the object is switched on (also on every reuse
// from a pool); at its end the finish callback runs, or without one the object destroys
// itself.
#include <functional>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/presentation/sprite_anim.h"

class OneTimeAnimationEffectView : public engine::Copyable<OneTimeAnimationEffectView> {
 public:
  std::string _targetAnimationName;
  std::function<void(OneTimeAnimationEffectView&)> OnFinishedAnimation;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  // The animation's iteration counters back to 0.
  void Reset();

 private:
  void Completed();
  engine::Ref<SpriteAnim> _animator;
  bool _subscribed = false;
};

GAME_TYPE_NAME(OneTimeAnimationEffectView, "OneTimeAnimationEffectView")
