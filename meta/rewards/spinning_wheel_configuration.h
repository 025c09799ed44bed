#pragma once
// The wheels' reward tables, read once at construction from "SpinningWheel/..." text
// resources, with the roll and the jackpots. The wooden wheel uses its tutorial table
// below the diamond wheel's unlock level, decided at every request.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/injection/inject.h"
#include "meta/rewards/spinning_wheel_reward.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/settings/game_features.h"
#include "shell/startup/startup_neighbours.h"
#include "shell/types/wheel_type.h"

namespace engine {
class Random;
}

class MetaSpinningWheelConfiguration : public SpinningWheelConfiguration, public Injection::Injectable {
 public:
  // Builds the three paths and loads the tables.
  MetaSpinningWheelConfiguration();

  void Initialize();
  // Never fails: a missing text is an empty table with a warning, an unreadable one too.
  static SpinningWheelRewards LoadRewardsFromJsonFile(const std::string& path);
  // The table the text describes; false (and an empty table, with a warning) when it
  // does not parse.
  static bool TryLoadingRewardsFromJsonString(std::string_view json, SpinningWheelRewards& result);

  const SpinningWheelRewards& DiamondWheelRewards() const { return _diamondWheelRewards; }
  // The tutorial table while the player is below the diamond wheel's unlock level.
  const SpinningWheelRewards& WoodenWheelRewards() const;
  // Fails with an argument-out-of-range error ("wheelType") for another value.
  const SpinningWheelRewards& GetRewards(WheelType wheelType) const;
  // The segment's own delta (not a copy).
  const RewardsDelta& GetRewardsDelta(WheelType wheelType, int index) const;

  // A segment index drawn with the engine's shared generator, or -1 (an empty table).
  int RollRewardIndex(WheelType wheelType) const;
  static int RollRewardIndex(const SpinningWheelRewards& rewards);
  static int RollRewardIndex(const SpinningWheelRewards& rewards, engine::Random& random);
  static float GetSumOfProbabilities(const SpinningWheelRewards& rewards);

  // Fails with an argument-out-of-range error ("spinningWheelType") for another value.
  RewardsDelta GetJackpotDelta(std::int32_t jackpotsWon, WheelType spinningWheelType) const;
  static const RewardsDelta& GetWoodJackpot(std::int32_t jackpotsWon);
  RewardsDelta GetDiamondJackpot(std::int32_t jackpotsWon) const;
  static const std::vector<RewardsDelta>& WoodJackpots();

  const std::string& DiamondWheelRewardsJson() const { return _diamondWheelRewardsJson; }
  const std::string& WoodenWheelRewardsJson() const { return _woodenWheelRewardsJson; }
  const std::string& WoodenWheelRewardsTutorialJson() const { return _woodenWheelRewardsTutorialJson; }

 private:
  SpinningWheelRewards _diamondWheelRewards;
  SpinningWheelRewards _woodenWheelRewards;
  SpinningWheelRewards _woodenWheelRewardsTutorial;
  std::string _diamondWheelRewardsJson;
  std::string _woodenWheelRewardsJson;
  std::string _woodenWheelRewardsTutorialJson;

  std::shared_ptr<IBoostConfigurations> _boostConfigurations;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(Injection::Injectable, _boostConfigurations, _mainPlayer, _gameFeatures)
};

GAME_TYPE_NAME(MetaSpinningWheelConfiguration, "MetaSpinningWheelConfiguration")
