#include "tournaments/team_battle/charm_upgrade_watcher.h"

#include <memory>

#include "engine/core/yield_instruction.h"

// The watcher.

void GameTeamBattleCharmUpgradeAnimations::Initialize() {
  if (!_coroutineRunner) return;
  _coroutineRunner->StartRoutine([](GameTeamBattleCharmUpgradeAnimations* self) -> engine::Coroutine {
    // From the next frame: the services initialised after this one are ready by then.
    co_yield nullptr;
    // Once a frame for the whole run, as a wait that never ends: remembering counts changes
    // nothing on screen, so an idle menu stays idle.
    auto everyFrame = std::make_shared<engine::WaitUntil>([self] {
      self->Watch();
      return false;
    });
    co_yield everyFrame;
  }(this).Share());
}

void GameTeamBattleCharmUpgradeAnimations::Watch() {
  if (!_tbModel || _tbModel->GetState() != TeamBattleModel::State::Active) {
    _previousCharmCounts.reset();
    return;
  }
  if (_previousCharmCounts) return;
  if (auto player = _tbModel->GetMainPlayer()) {
    _previousCharmCounts = std::make_shared<CharmCounts>();
    UpdatePreviousCounts(*player);
  }
}

void GameTeamBattleCharmUpgradeAnimations::UpdatePreviousCounts(const TeamBattlePlayer& player) {
  if (!_previousCharmCounts) _previousCharmCounts = std::make_shared<CharmCounts>();
  for (TeamBattleCharm charm : {TeamBattleCharm::Daily, TeamBattleCharm::Round, TeamBattleCharm::Boost})
    (*_previousCharmCounts)[charm] = player.GetCharmsCount(charm);
}

bool GameTeamBattleCharmUpgradeAnimations::ShouldAnimate() const {
  if (!_previousCharmCounts || !_tbModel || !_tbConfiguration ||
      _tbModel->GetState() != TeamBattleModel::State::Active)
    return false;
  for (TeamBattleCharm charm : {TeamBattleCharm::Boost, TeamBattleCharm::Daily, TeamBattleCharm::Round})
    if (ShowUpgradedCharmsAsyncCommand::ShouldShowCharmUpgrade(*_tbModel, *_tbConfiguration, charm,
                                                               _previousCharmCounts.get()))
      return true;
  return false;
}

engine::RoutinePtr GameTeamBattleCharmUpgradeAnimations::TriggerAnimations() {
  if (!_commandFactory) return nullptr;
  return _commandFactory->Get<ShowUpgradedCharmsAsyncCommand>()->Run(_previousCharmCounts);
}

