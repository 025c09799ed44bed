#pragma once
// A lightning trail: a particle trail that flies from a start point to a target point, x and
// y on their own eases, then fades out and goes back to the start, switched off.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/ease.h"

namespace FXLightning {

class FXLightningController final : public engine::Copyable<FXLightningController> {
 public:
  engine::Ref<engine::GameObject> trailEffectTransform;
  engine::Ref<engine::ParticleSystem> trailParticleSystem;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::GameObject> trailStartTransform;
  engine::Ref<engine::GameObject> trailTargetTransform;
  engine::Ease moveEaseX = engine::Ease::InOutQuad;
  engine::Ease moveEaseY = engine::Ease::InOutQuad;
  float moveTime = 1.f;
  float trailFadeTime = 1.f;

  engine::Vector3 trailStartPosition;
  engine::Vector3 trailEndPosition;
  float trailTurnOffDelay = 0.f;

  void Configure();
  void ShowHintEffect();
  void InitEffectTransforms();
  void PlayHintTrailAnimation();
  void ToggleTrailEmission(bool on);
  void TweenComplete();
  engine::RoutinePtr WaitAndTurnOffTrailEffect();

  void OnEnable() override;
  // The renderer's time and the turn-off delay follow the two settings on every pass.
  void LateUpdate() override;
  bool lateUpdateWasIdle() const override { return true; }  // settings only, nothing drawn
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("trailEffectTransform", trailEffectTransform);
    visit("trailParticleSystem", trailParticleSystem);
    visit("trailRenderer", trailRenderer);
    visit("trailStartTransform", trailStartTransform);
    visit("trailTargetTransform", trailTargetTransform);
  }

 private:
  void ApplyTimes();
};

}  // namespace FXLightning

GAME_TYPE_NAME(FXLightning::FXLightningController, "FXLightning.FXLightningController")
