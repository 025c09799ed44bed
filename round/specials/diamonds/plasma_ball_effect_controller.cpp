/*
 * Freezes the game for a burst and runs two routines side by side: one places the ball and
 * destroys it, the other hits the rings. ExecuteAsync waits out the growing time, then shakes the
 * board, reports and scores. It shares an Activation with the ring routine, which fills the list
 * that is counted after the wait. Routines that use members after a wait keep a copy of the alive
 * flag, because the controller may be destroyed while they are suspended.
 */
#include "round/specials/diamonds/plasma_ball_effect_controller.h"

#include "engine/core/yield_instruction.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/specials/diamonds/diamond_effect_support.h"
#include "round/specials/lucky/special_waits.h"
#include "round/specials/lucky/special_blueprints.h"
#include "round/support/board_accessor.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<PlasmaBallEffectController>(), true);

constexpr int kRings = 3;  // always three, whatever the impact size
}  // namespace

void PlasmaBallEffectController::OnCreated() {
  _plasmaBallFx = SpecialBlueprints::LoadLater<PlasmaBallEffectView>(PlasmaBallBlueprintKey);
}

engine::Coroutine PlasmaBallEffectController::ExecuteAsync(std::shared_ptr<Entity> item, int impactSize,
                                                           std::shared_ptr<IScoreCalculator> scoreCalculator) {
  const auto alive = _alive;
  auto activation = std::make_shared<Activation>();
  _latest = activation;
  events->FreezeGame(true);
  DiamondEffects::Play(AudioManager::AvailableSounds::PlasmaDiamondDissolved);

  engine::Ref<PlasmaBallEffectView> ball;
  // Without a loaded blueprint or a board view the ball stays null: the default growing time
  // applies, SpawnPlasmaBall returns at once and the rings are still hit.
  if (_plasmaBallFx && _plasmaBallFx->Get() && boardView)
    ball = BlueprintLoader::Create<PlasmaBallEffectView>(*_plasmaBallFx->Get(), &boardView->gameObject());
  const float growing = ball ? ball->DurationUntilExplosion() : DefaultDurationUntilExplosion;
  // Keeps the division below off zero. With growing 0.3 and size 2 the step is (0.3 - 0.15) / 2 =
  // 0.075 s, so the last ring is hit at 0.15 s, before the count is read; size 1 gives a step of
  // 0.
  const int size = impactSize > 0 ? impactSize : 1;
  const float steppingDuration = (growing - growing / static_cast<float>(size)) / static_cast<float>(size);
  CoroutineExtensions::StartCoroutine(SpawnPlasmaBall(item, ball, impactSize));
  CoroutineExtensions::StartCoroutine(DestroyGemsByPattern(steppingDuration, item, ball, activation));
  co_yield std::make_shared<engine::WaitForSeconds>(growing);
  // The flag outlives the controller through the local copy; past this point members are used, so
  // a destroyed controller must stop here.
  if (!*alive) co_return;

  events->ShakeBoard(ShakeDuration);
  const DiamondTypes kind = item->type == "GoldDiamond" ? DiamondTypes::GoldDiamond : DiamondTypes::PlasmaDiamond;
  const int count = static_cast<int>(activation->dissolvedEntities.size());
  events->DiamondDissolvedGems(kind, count);
  if (scoreCalculator) scoreSystem->UpdateScore(count, *scoreCalculator);
  events->FreezeGame(false);
}

engine::Coroutine PlasmaBallEffectController::SpawnPlasmaBall(std::shared_ptr<Entity> item,
                                                              engine::Ref<PlasmaBallEffectView> plasmaBall,
                                                              int impactSize) {
  if (!plasmaBall) co_return;
  plasmaBall->GemsDissolvedRowCount = 2 * impactSize + 1;
  plasmaBall->transform().SetPosition(DiamondEffects::ViewPosition(*item, boardView));
  {
    const engine::RoutinePtr step = SpecialWaits::UntilOrLimit([plasmaBall] { return !plasmaBall || plasmaBall->IsAnimationEffectFinished; });  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (plasmaBall) engine::Object::Destroy(&plasmaBall->gameObject());
}

engine::Coroutine PlasmaBallEffectController::DestroyGemsByPattern(float steppingDuration,
                                                                   std::shared_ptr<Entity> diamond,
                                                                   engine::Ref<PlasmaBallEffectView> plasmaBall,
                                                                   std::shared_ptr<Activation> activation) {
  const auto alive = _alive;
  EntitySet ring;
  for (int d = 0; d < kRings; ++d) {
    ring.Clear();
    BoardAccessor::GetNeighbourGemsOfGemByDistance(*grid, diamond, d, &ring);
    // The whole ring is listed before its first hit, so a blocking boost halfway through still
    // leaves all of this ring in the count.
    for (const auto& member : ring) activation->dissolvedEntities.push_back(member);
    for (const auto& member : ring) {
      bool blocker = false;
      const bool fired = boostController && boostController->TriggerBoostOfGem(member, blocker);
      if (!fired) hitEntity->HitPosition(member, 1);
      if (fired && blocker) {
        // Cancelling marks the animation finished, which ends the wait in SpawnPlasmaBall and lets
        // it destroy the ball.
        if (plasmaBall) plasmaBall->CancelAnimation();
        co_return;
      }
    }
    co_yield std::make_shared<engine::WaitForSeconds>(steppingDuration);
    if (!*alive) co_return;
  }
}
