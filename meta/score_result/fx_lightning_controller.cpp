/*
 * Flies a trail object between two stored points and switches it off after the flight. Configure
 * reads the points from the scene, so it has to run before the component is enabled on an active
 * object. OnEnable then places the trail, starts its emission and runs one tween per axis. When
 * the Y tween ends, emission stops and a coroutine waits, moves the object back and deactivates
 * it.
 */
#include "meta/score_result/fx_lightning_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace FXLightning {

void FXLightningController::ApplyTimes() {
  if (trailRenderer) trailRenderer->time = trailFadeTime;
  // This wait begins only when the move has ended: a move of 0.6 s and a fade of 0.5 s keep the
  // object active for 1.1 s after it lands.
  trailTurnOffDelay = trailFadeTime + moveTime;
}

void FXLightningController::Configure() {
  if (trailStartTransform) trailStartPosition = trailStartTransform->transform().position();
  if (trailTargetTransform) trailEndPosition = trailTargetTransform->transform().position();
  ApplyTimes();
}

void FXLightningController::LateUpdate() { ApplyTimes(); }

void FXLightningController::OnEnable() {
  if (gameObject().activeInHierarchy()) ShowHintEffect();
}

void FXLightningController::ShowHintEffect() {
  InitEffectTransforms();
  PlayHintTrailAnimation();
}

void FXLightningController::InitEffectTransforms() {
  if (!trailEffectTransform) return;
  // The trail draws over the screen it flies on.
  if (trailRenderer)
    if (auto canvas = gameObject().GetComponentInParent<engine::Canvas>()) trailRenderer->sortingOrder = canvas->sortingOrder + 1;
  // Moved while still off, so that a new flight doesn't begin at the old place.
  trailEffectTransform->transform().SetPosition(trailStartPosition);
  trailEffectTransform->SetActive(true);
}

void FXLightningController::PlayHintTrailAnimation() {
  ToggleTrailEmission(true);
  if (!trailEffectTransform) return;
  engine::Transform& effect = trailEffectTransform->transform();
  engine::tweens::MoveX(effect, trailEndPosition.x, moveTime).SetEase(moveEaseX);
  auto self = engine::Ref<FXLightningController>(this);
  // Both tweens last moveTime, so one completion callback is enough.
  engine::tweens::MoveY(effect, trailEndPosition.y, moveTime).SetEase(moveEaseY).OnComplete([self] {
    if (self) self->TweenComplete();
  });
}

void FXLightningController::ToggleTrailEmission(bool on) {
  if (trailParticleSystem) {
    if (on)
      trailParticleSystem->Play();
    else
      trailParticleSystem->Stop();
  }
  if (trailRenderer) trailRenderer->emitting = on;
}

void FXLightningController::TweenComplete() {
  ToggleTrailEmission(false);
  StartCoroutine(WaitAndTurnOffTrailEffect());
}

engine::RoutinePtr FXLightningController::WaitAndTurnOffTrailEffect() {
  // Reference and delay are parameters because a coroutine keeps its parameters, while captures
  // would die with the temporary lambda.
  return [](engine::Ref<FXLightningController> self, float delay) -> engine::Coroutine {
    co_yield std::make_shared<engine::WaitForSeconds>(delay);
    if (!self || !self->trailEffectTransform) co_return;
    self->trailEffectTransform->transform().SetPosition(self->trailStartPosition);
    self->trailEffectTransform->SetActive(false);
  }(engine::Ref<FXLightningController>(this), trailTurnOffDelay).Share();
}

}  // namespace FXLightning
