/*
 * Loads the charm popups as additive modal scenes, fills them from plain configuration values and
 * plays the upgrade count-up. Both single-popup commands run the same coroutine template, which
 * loads the scene, configures its root and then waits on the modal. The batch command walks the
 * three charms in turn, compares remembered counts with the player's current ones and runs the
 * single-upgrade routine for those that have gained a level. The remembered counts sit in a map
 * shared with the caller, and a shown charm's entry is brought up to date once its popup's routine
 * is done.
 */
#include "tournaments/team_battle/charm_popups.h"

#include <cmath>

#include "engine/core/yield_instruction.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

// The command and the configuration are taken by value because a coroutine copies its parameters
// into its frame; a reference to the caller's configuration could dangle after the first co_yield.
template <class Root, class Configuration>
engine::Coroutine ShowCharmPopup(std::shared_ptr<BaseAsyncCommand> self, Configuration configuration) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<Root>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  // A load without a root skips the popup, and a routine waiting on this one simply goes on.
  if (!load->LoadedSceneRoot()) co_return;
  load->LoadedSceneRoot()->Configure(configuration);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

}  // namespace

// Overview.

void CharmsOverviewRoot::Configure(const Configuration& configuration) {
  if (_dailyCharmRowController) _dailyCharmRowController->Configure(configuration.DailyCharm);
  if (_roundCharmRowController) _roundCharmRowController->Configure(configuration.RoundCharm);
  if (_boostCharmRowController) _boostCharmRowController->Configure(configuration.BoostCharm);
  if (_bonusCharmRowController) _bonusCharmRowController->Configure(configuration.TeamBonusCharm);
}

void CharmsOverviewRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_dailyCharmRowController", _dailyCharmRowController, false);
  visit("_roundCharmRowController", _roundCharmRowController, false);
  visit("_boostCharmRowController", _boostCharmRowController, false);
  visit("_bonusCharmRowController", _bonusCharmRowController, false);
}

void CharmsRowController::Configure(const CharmsOverviewRoot::CharmConfiguration& row) {
  if (_progressSlider) {
    _progressSlider->minValue = 0.f;
    _progressSlider->maxValue = static_cast<float>(row.ProgressGoal);
    _progressSlider->SetValueWithoutNotify(static_cast<float>(row.ProgressCurrent));
  }
  if (_progressSliderFillArea) _progressSliderFillArea->SetActive(row.ProgressCurrent > 0);
  if (_charmLevelText) _charmLevelText->text = std::to_string(row.Level) + "/" + std::to_string(row.MaxLevel);
  if (_progressText) _progressText->text = std::to_string(row.ProgressCurrent) + "/" + std::to_string(row.ProgressGoal);
  if (_scoreBonusText) _scoreBonusText->text = "+" + std::to_string(row.ScoreBonus) + "%";
}

std::shared_ptr<engine::RoutineHandle> ShowCharmsOverviewAsyncCommand::ExecuteAsync(
    const CharmsOverviewRoot::Configuration& configuration) {
  return StartCoroutine(
      ShowCharmPopup<CharmsOverviewRoot>(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()), configuration)
          .Share());
}

// Upgrade.

void CharmsUpgradeRoot::Configure(const Configuration& configuration) {
  UpdateCharmImage(configuration);
  if (_scoreBonusText) {
    // GetBonus gives a fraction, floored here to a whole percent: 0.125 becomes 12.5 and shows as
    // 12.
    const float bonus = configuration.CharmConfiguration.GetBonus(configuration.CharmCount) * 100.f;
    _scoreBonusText->text = L::Format("ui_plus_percentage", {static_cast<int>(std::floor(bonus))});
  }
  // The end of the count is capped at the table's maximum: with a maximum of 50, going from 45 to
  // 60 charms counts from 45 to 50.
  UpdateCharmProgress(configuration, configuration.PreviousCharmCount,
                      std::min(configuration.CharmCount, configuration.CharmConfiguration.GetMaxCount()));
  StartCoroutine(DismissScreen());
}

// Known charms return from inside the switch, so the log is reached only for another value.
// Missing mappings clear the sprite without a log.
void CharmsUpgradeRoot::UpdateCharmImage(const Configuration& configuration) {
  if (!_charmImage) return;
  const auto* look = _tbPlayerCellAssetsMappings ? &_tbPlayerCellAssetsMappings->Mapping : nullptr;
  switch (configuration.CharmType) {
    case TeamBattleCharm::Round: _charmImage->sprite = look ? look->RoundCharm : nullptr; return;
    case TeamBattleCharm::Boost: _charmImage->sprite = look ? look->BoostCharm : nullptr; return;
    case TeamBattleCharm::Daily: _charmImage->sprite = look ? look->DailyCharm : nullptr; return;
  }
  ZynDebug::LogError("CharmsUpgradeRoot", "Charm image not found!");
  _charmImage->sprite = nullptr;
}

void CharmsUpgradeRoot::UpdateCharmProgress(const Configuration& configuration, std::int32_t previousCount,
                                            std::int32_t count) {
  // A copy, because the tween's setter outlives the configuration passed in by reference.
  const TeamBattleCharmConfiguration table = configuration.CharmConfiguration;
  _shownLevel = table.GetLevel(previousCount);
  if (_charmLevelText) _charmLevelText->text = std::to_string(_shownLevel);
  _count = static_cast<float>(previousCount);
  // An earlier count-up is stopped first, or two tweens would write _count and the label in turn.
  if (_counter) _counter.Kill(false);
  auto self = engine::Ref<CharmsUpgradeRoot>(this);
  // The counter is floored before its level is taken.
  _counter = engine::tweens::To(
      [self] { return self ? self->_count : 0.f; },
      [self, table](const float& value) {
        if (!self) return;
        self->_count = value;
        // At 19.7 the count is still 19, so a level that begins at 20 isn't shown early.
        const std::int32_t level = table.GetLevel(static_cast<std::int32_t>(std::floor(value)));
        if (level != self->_shownLevel) self->UpdateCharmLevel(self->_shownLevel, level);
      },
      static_cast<float>(count), CountDuration);
}

void CharmsUpgradeRoot::UpdateCharmLevel(std::int32_t /*previousLevel*/, std::int32_t newLevel) {
  // Stored even when no label is bound, since the setter compares against it to notice the next
  // change.
  _shownLevel = newLevel;
  if (_charmLevelText) _charmLevelText->text = std::to_string(newLevel);
}

engine::RoutinePtr CharmsUpgradeRoot::DismissScreen() {
  // The lambda captures nothing and gets the Ref as a parameter: the lambda object is gone after
  // this statement, while parameters live on in the coroutine frame.
  return [](engine::Ref<CharmsUpgradeRoot> self) -> engine::Coroutine {
    co_yield std::make_shared<engine::WaitForSeconds>(DismissDelay);
    if (self) self->Dismiss();
  }(engine::Ref<CharmsUpgradeRoot>(this)).Share();
}

void CharmsUpgradeRoot::OnDestroy() {
  // Stopped before the base teardown, so the tween can't call back into a root that is being taken
  // down.
  if (_counter) _counter.Kill(false);
  ModalSceneRoot::OnDestroy();
}

std::shared_ptr<engine::RoutineHandle> ShowCharmUpgradeAsyncCommand::ExecuteAsync(
    const CharmsUpgradeRoot::Configuration& configuration) {
  return StartCoroutine(Run(configuration));
}

engine::RoutinePtr ShowCharmUpgradeAsyncCommand::Run(CharmsUpgradeRoot::Configuration configuration) {
  return ShowCharmPopup<CharmsUpgradeRoot>(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()),
                                           std::move(configuration))
      .Share();
}

// Due upgrades.

bool ShowUpgradedCharmsAsyncCommand::ShouldShowCharmUpgrade(const TeamBattleModel& model,
                                                            const TeamBattleConfiguration& configuration,
                                                            TeamBattleCharm charm, const CharmCounts* previousCounts) {
  // Without a player, a map or an entry for the charm there is nothing to compare, and no upgrade
  // is due.
  const auto player = model.GetMainPlayer();
  if (!player || !previousCounts) return false;
  const auto it = previousCounts->find(charm);
  if (it == previousCounts->end()) return false;
  const auto& table = configuration.Charm(charm);
  const std::int32_t previous = it->second, current = player->GetCharmsCount(charm);
  const std::int32_t top = table.GetMaxCount();
  // The level has to rise, and counts that were both at or past the top are ruled out. With a top
  // of 50, going from 48 to 55 can be due, from 50 to 55 can't.
  return table.GetLevel(previous) < table.GetLevel(current) && (previous < top || current < top) && previous != current;
}

std::shared_ptr<engine::RoutineHandle> ShowUpgradedCharmsAsyncCommand::ExecuteAsync(std::shared_ptr<CharmCounts> previousCounts) {
  return StartCoroutine(Run(std::move(previousCounts)));
}

engine::RoutinePtr ShowUpgradedCharmsAsyncCommand::Run(std::shared_ptr<CharmCounts> previousCounts) {
  auto self = std::static_pointer_cast<ShowUpgradedCharmsAsyncCommand>(shared_from_this());
  return [](std::shared_ptr<ShowUpgradedCharmsAsyncCommand> self, std::shared_ptr<CharmCounts> counts) -> engine::Coroutine {
    auto player = self->_tbModel ? self->_tbModel->GetMainPlayer() : nullptr;
    if (!player || !self->_tbConfiguration) {
      ZynDebug::LogWarning("ShowUpgradedCharmsAsyncCommand", "mainPlayer is null!");
      co_return;
    }
    // The yield below waits for one popup before the next charm is examined, so this list is also
    // the display order.
    for (TeamBattleCharm charm : {TeamBattleCharm::Daily, TeamBattleCharm::Round, TeamBattleCharm::Boost}) {
      if (!ShouldShowCharmUpgrade(*self->_tbModel, *self->_tbConfiguration, charm, counts.get())) continue;
      CharmsUpgradeRoot::Configuration configuration;
      configuration.CharmType = charm;
      configuration.CharmConfiguration = self->_tbConfiguration->Charm(charm);
      configuration.CharmCount = player->GetCharmsCount(charm);
      const auto it = counts ? counts->find(charm) : CharmCounts::iterator();
      configuration.PreviousCharmCount = counts && it != counts->end() ? it->second : 0;
      auto show = self->commandFactory()->Get<ShowCharmUpgradeAsyncCommand>()->Run(configuration);
      co_yield show;
      // Only a shown charm moves forward. A skipped one keeps its old count, so small gains add up
      // until they reach a level.
      if (counts) (*counts)[charm] = player->GetCharmsCount(charm);
    }
    co_yield nullptr;
  }(self, std::move(previousCounts)).Share();
}

engine::RoutinePtr TeamBattlePostRoundScreens::TeamBattleCharmUpgrade() {
  return _animations && _animations->ShouldAnimate() ? _animations->TriggerAnimations() : nullptr;
}
