/*
 * Fills the three views of a mission row and carries out the paid actions of the modify panel. The
 * in-progress view animates its count with a tween, while the modify panel keeps the mission it
 * was last given and pays for that one. A press passes through StartPaying, which locks the
 * buttons and hands a coroutine to the screen's runner. The coroutine waits for the purchase, then
 * either unlocks the buttons and opens a shop, or reports the result to the row and refreshes the
 * HUD.
 */
#include "meta/missions_screen/mission_state_controllers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tweens.h"
#include "meta/missions/missions_info_helper.h"
#include "meta/missions/mission_tracking.h"
#include "meta/missions_screen/mission_art.h"
#include "meta/missions_screen/mission_container_controller.h"
#include "meta/missions_screen/missions_root.h"
#include "shell/hud/hud_commands.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/startup/startup_neighbours.h"

void MissionStateController::UpdateModel(MissionModel& mission) {
  if (_typeImage)
    if (auto name = MissionsInfoHelper::GetSpriteForMission(&mission)) _typeImage->sprite = MissionArt::MissionSprite(*name);
  if (_rewardAmount && _rewardImage) {
    // A negative difficulty becomes a huge index here, so the size check rejects it as well; the
    // picture then stays as it was while the amount is still written.
    const auto index = static_cast<std::size_t>(mission.Difficulty());
    if (index < _rewardSprites.size()) _rewardImage->sprite = _rewardSprites[index];
    _rewardAmount->text = std::to_string(static_cast<int>(mission.Difficulty()) + 1);
  }
}

void InProgressStateController::UpdateModel(MissionModel& mission) {
  MissionStateController::UpdateModel(mission);
  if (_missionText) _missionText->text = MissionsInfoHelper::GetLocalizedDescriptionTextForMission(mission);
  // A tween left from an earlier update would go on writing the old mission's values over the new
  // ones.
  if (_countTween.IsActive()) _countTween.Kill();
  const int goal = mission.Goal();
  // Resetting to -1 forces the text to be written even when the count is unchanged, as when 3/10
  // becomes 3/20.
  _shownInteger = -1;
  const float from = static_cast<float>(mission.PreviousCount);
  ShowValue(from, goal);
  auto self = engine::Ref<InProgressStateController>(this);
  _countTween = engine::tweens::Value(from, static_cast<float>(mission.Count()), CountAnimationSeconds,
                                      [self, goal](float value) {
                                        if (self) self->ShowValue(value, goal);
                                      });
}

// The slider follows the fractional value while the text shows whole steps: value 3.7 with goal 10
// gives 0.37 and "3/10". A goal of zero or less shows a full bar instead of dividing by it.
void InProgressStateController::ShowValue(float value, int goal) {
  if (_progressSlider)
    _progressSlider->SetValue(goal > 0 ? std::clamp(value / static_cast<float>(goal), 0.f, 1.f) : 1.f);
  const int integer = static_cast<int>(std::floor(value));
  // The tween calls this repeatedly, so the text is rebuilt only when the whole number changes.
  if (integer == _shownInteger) return;
  _shownInteger = integer;
  if (_progressText) _progressText->text = std::to_string(integer) + "/" + std::to_string(goal);
}

void InProgressStateController::OnDestroy() {
  if (_countTween.IsActive()) _countTween.Kill();
}

void ModifyMissionStateController::Configure(MissionContainerController& row) {
  // The row is taken on each call, but the listeners below are added only on the first.
  _missionContainerController = &row;
  if (_bound) return;
  _bound = true;
  auto self = engine::Ref<ModifyMissionStateController>(this);
  if (_completeButton)
    BlockInputEngineExtensions::AddClickListener(*_completeButton, [self] {
      if (self) self->CompleteMissionByPaying();
    });
  if (_changeButton)
    BlockInputEngineExtensions::AddClickListener(*_changeButton, [self] {
      if (self) self->ReplaceMissionByPaying();
    });
}

void ModifyMissionStateController::UpdateModel(MissionModel& mission) {
  MissionStateController::UpdateModel(mission);
  // This is a plain pointer, so the mission must outlive its use by the panel and by a payment in
  // progress.
  _missionModel = &mission;
  MissionsRoot* screen = _missionContainerController ? _missionContainerController->screen() : nullptr;
  IMissionsManager* missions = screen ? screen->missions() : nullptr;
  if (!missions) return;
  if (_completeButtonText) _completeButtonText->text = std::to_string(missions->Prices().GetRequiredGoldForCompleting(mission));
  if (_changeButtonText) _changeButtonText->text = std::to_string(missions->Prices().GetRequiredCoinsForReplacing(mission));
}

void ModifyMissionStateController::SetInteraction(bool interactable) {
  if (_completeButton) _completeButton->interactable = interactable;
  if (_changeButton) _changeButton->interactable = interactable;
}

namespace {

struct Paying {
  MissionsRoot* screen = nullptr;
  IMissionsManager* missions = nullptr;
  IMissionPurchasesManager* purchases = nullptr;
  CommandFactory* factory = nullptr;
};

// Each pointer is looked up through the one before it, so a non-null purchases also means that
// screen and missions are non-null. StartPaying relies on this when it uses p.screen without a
// check of its own.
Paying PayingOf(ModifyMissionStateController& panel) {
  Paying p;
  p.screen = panel._missionContainerController ? panel._missionContainerController->screen() : nullptr;
  p.missions = p.screen ? p.screen->missions() : nullptr;
  p.purchases = p.missions ? p.missions->PurchasesManager() : nullptr;
  p.factory = p.screen ? p.screen->commandFactory() : nullptr;
  return p;
}

void StartPaying(ModifyMissionStateController& panel, engine::Coroutine routine) {
  Paying p = PayingOf(panel);
  if (!p.purchases || !p.factory || !panel._missionModel || !p.screen->coroutineRunner()) return;
  // The buttons are locked before the routine starts, so a second press cannot begin another
  // payment, and a routine that finishes at once can still unlock them last.
  panel.SetInteraction(false);
  p.screen->coroutineRunner()->StartRoutine(std::move(routine).Share());
}

void RefreshHud(CommandFactory* factory) { factory->Get<UpdateMainMenuHudCommand>()->Execute(true); }

}  // namespace

void ModifyMissionStateController::CompleteMissionByPaying() {
  // Purchases is checked before Complete is called, because the coroutine dereferences it without
  // a check.
  if (!_missionModel || !PayingOf(*this).purchases) return;
  StartPaying(*this, Complete(engine::Ref<ModifyMissionStateController>(this)));
}

void ModifyMissionStateController::ReplaceMissionByPaying() {
  if (!_missionModel || !PayingOf(*this).purchases) return;
  StartPaying(*this, Replace(engine::Ref<ModifyMissionStateController>(this)));
}

// Static, with the panel passed as a Ref, so the coroutine can find out after the wait whether the
// panel still exists. The mission is held in a local, so the one paid for is the one reported.
engine::Coroutine ModifyMissionStateController::Complete(engine::Ref<ModifyMissionStateController> self) {
  Paying p = PayingOf(*self);
  MissionModel* mission = self->_missionModel;
  auto token = std::make_shared<MissionPurchaseToken>();
  engine::RoutinePtr paying = p.purchases->CompleteMissionByPaying(token, *mission);
  co_yield paying;
  if (!self) co_return;
  if (!token->WasSuccessful) {
    // Any failed payment leads to the shop. The buttons are unlocked first, because the panel is
    // not touched again after the shop wait.
    self->SetInteraction(true);
    engine::RoutinePtr shop = p.factory->Get<ShowShopGoldAsyncCommand>()->Run();
    if (shop) co_yield shop;
    co_return;
  }
  TrackMissionAction("complete_pay", mission);
  if (self->_missionContainerController) self->_missionContainerController->OnMissionCompleted(*mission);
  self->SetInteraction(true);
  RefreshHud(p.factory);
}

engine::Coroutine ModifyMissionStateController::Replace(engine::Ref<ModifyMissionStateController> self) {
  Paying p = PayingOf(*self);
  MissionModel* mission = self->_missionModel;
  auto token = std::make_shared<MissionPurchaseToken>();
  engine::RoutinePtr paying = p.purchases->ReplaceMissionByPaying(token, *mission);
  co_yield paying;
  if (!self) co_return;
  if (!token->WasSuccessful || !token->NewReplacedMissionModel) {
    self->SetInteraction(true);
    // Success without a new mission only unlocks the buttons; the shop is for failed payments.
    if (token->WasSuccessful) co_return;
    engine::RoutinePtr shop = p.factory->Get<ShowShopCoinsAsyncCommand>()->Run();
    if (shop) co_yield shop;
    co_return;
  }
  // Tracking uses the replaced mission, so it comes before the panel takes the new one.
  TrackMissionAction("change_pay", mission);
  // Set here as well, because the row passes a mission on to this panel only when it is not
  // completed.
  self->_missionModel = token->NewReplacedMissionModel;
  if (self->_missionContainerController) self->_missionContainerController->OnMissionReplaced(*self->_missionModel);
  self->SetInteraction(true);
  RefreshHud(p.factory);
}
