#pragma once
// The splash where the bottle lands: a cloud, stars and a lens flare played together.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/particles/particle_system.h"
#include "engine/runtime/type_name.h"
#include "round/effects/simple_sprite_tween_effect_view.h"

class ColorSplashBoostTriggerEffectView : public engine::Copyable<ColorSplashBoostTriggerEffectView> {
 public:
  engine::Ref<engine::ParticleSystem> _cloudEffect;
  engine::Ref<engine::ParticleSystem> _starEffect;
  engine::Ref<SimpleSpriteTweenEffectView> _lensFlareEffect;

  // ArgumentNullException for a missing part.
  void Start() override;
  void Play();
  int plays() const { return plays_; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("cloudEffect", _cloudEffect);
    visit("starEffect", _starEffect);
    visit("lensFlareEffect", _lensFlareEffect);
  }

 private:
  int plays_ = 0;
};

GAME_TYPE_NAME(ColorSplashBoostTriggerEffectView, "ColorSplashBoostTriggerEffectView")
