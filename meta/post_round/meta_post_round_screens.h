#pragma once
// The screens the main menu plays after a round: the score result of the round's
// statistics, the special mission's reward, the level-up and feature-unlocked screens and
// the team battle's charm upgrade. The two statistics slots are cleared only once their
// screen has closed, so an interrupted menu load keeps them for the next one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "round/handover/round_settlement.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/settings/game_features.h"
#include "shell/types/reward_list.h"
#include "tournaments/team_battle/charm_popups.h"

class MetaPostRoundScreens final : public PostRoundScreens, public Injection::Injectable {
 public:
  // The reward popup's texts and row for a special mission's statistics; none for a mode
  // that pays nothing here.
  struct SpecialMissionReward {
    std::string subheaderKey;
    std::int32_t amount = 0;
    RewardType type = RewardType::None;
  };
  static std::optional<SpecialMissionReward> RewardOf(const IngameStatisticsModel& statistics);

  engine::RoutinePtr EndOfRound() override;
  engine::RoutinePtr SpecialMissionEndOfRound() override;
  engine::RoutinePtr TeamBattleCharmUpgrade() override;
  engine::RoutinePtr LevelUp(int newLevel) override;
  engine::RoutinePtr FeatureUnlocked(GameFeature feature) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<TemporalNotificationData> _temporalData;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<CharmUpgradeWatch> _charmUpgrades;
  GAME_INJECT(Injection::Injectable, _commandFactory, _temporalData, _gameFeatures, _charmUpgrades)
};

GAME_TYPE_NAME(MetaPostRoundScreens, "MetaPostRoundScreens")
