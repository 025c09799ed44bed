#pragma once
// The long-lived charm watcher: remembers the player's charm counts while a battle runs
// (taken at its first active frame) and shows the upgrades due since, Daily, Round, Boost.
#include <memory>

#include "shell/startup/startup_neighbours.h"
#include "tournaments/team_battle/charm_popups.h"

class GameTeamBattleCharmUpgradeAnimations final : public TeamBattleCharmUpgradeAnimations,
                                                   public CharmUpgradeWatch,
                                                   public Injection::Injectable {
 public:
  void Initialize() override;
  bool ShouldAnimate() const override;
  engine::RoutinePtr TriggerAnimations() override;
  void UpdatePreviousCounts(const TeamBattlePlayer& player);
  // One pass of the per-frame loop.
  void Watch();
  const std::shared_ptr<CharmCounts>& previousCharmCounts() const { return _previousCharmCounts; }

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<TeamBattleConfiguration> _tbConfiguration;
  std::shared_ptr<CharmCounts> _previousCharmCounts;
  GAME_INJECT(Injection::Injectable, _commandFactory, _coroutineRunner, _tbModel, _tbConfiguration)
};

GAME_TYPE_NAME(GameTeamBattleCharmUpgradeAnimations, "GameTeamBattleCharmUpgradeAnimations")
