#pragma once
// The developer round set-up: a hand-made round (board size, mode, colours, boosts,
// diamonds, meter, score balance and developer switches) that a developer build can fill
// the level configuration from. The game itself never reads one; it exists only in builds
// with the developer tools.
#if GAME_DEVELOPER_TOOLS
#include <string>

#include "puzzle_engine/level/spawn_diamond_config.h"
#include "round/config/balance_data.h"
#include "round/config/balance_data_generators.h"
#include "round/config/spawn_diamond_config_presets.h"
#include "round/model/game_configuration_model.h"
#include "round/model/game_scenario.h"
#include "round/support/layout_size.h"
#include "shell/types/tournament_mode.h"

struct GameConfigurationProvider {
  // The score and diamond-meter records the sections hold, under the sections' own names.
  using ScoreBalancingProvider = ScoreBalancingSetup;
  using DiamondScoreProvider = SpawnDiamondConfig;

  struct GeneralSetupProvider {
    ::LayoutSize LayoutSize = ::LayoutSize::SevenByEight;
    int GridWidth = 7;  // read for the Custom layout only
    int GridHeight = 8;
  };
  struct GameSetupProvider {
    GameMode Mode = GameMode::Normal;
    bool LastHurrayAvailable = true;
    bool FireModeAvailable = false;
    bool LuckyGemAvailable = false;
    bool MoreLuckyEventActive = false;
    IngameUsedGemColors AvailableGemColors = IngameUsedGemColors::All;
    int Time = 60;  // seconds
    ::TournamentMode TournamentMode = ::TournamentMode::Weekly;
  };
  struct ScoreProvider {
    ScoreBalanceDataTypes ScoreBalanceType = ScoreBalanceDataTypes::Default;
    // The round's own default balancing on this screen.
    ScoreBalancingProvider ScoreBalancing = DefaultScoreBalancing();
  };
  // One switch per boost kind and variant.
  struct BoostProvider {
    bool MysticBomb = false;
    bool TimeBonus = false;
    bool ColorSplash = false;
    bool MightySplash = false;
    bool Blackhole = false;
    bool BinaryBlackhole = false;
    bool SuperNovaBlackhole = false;
    bool SuperCube = false;
    bool SuperCubeFlower = false;
  };
  struct DiamondProvider {
    IngameDiamondTypes AvailableDiamonds = IngameDiamondTypes::None;
    SpawnDiamondConfigType ConfigType = SpawnDiamondConfigType::Default;
    DiamondScoreProvider ScoreSetup = SpawnDiamondConfig::DefaultConfig();  // the meter, for DevCustom
  };
  struct DeveloperSetupProvider {
    bool EndlessMode = false;
    bool EndlessFireMode = false;
    bool IsAutoSpawningEnabled = true;
    bool Guarantee1stLucky = false;
    bool Guarantee2ndLucky = false;
  };

  GameScenario::ScenarioType Scenario = GameScenario::ScenarioType::Normal;
  GeneralSetupProvider GeneralSetup;
  GameSetupProvider GameSetup;
  ScoreProvider ScoreSetup;
  BoostProvider BoostSetup;
  DiamondProvider DiamondSetup;
  DeveloperSetupProvider DeveloperSetup;

  // The scenario's name ("Normal").
  std::string Id() const;
  // Every field back to its default, as when the set-up is first placed.
  void Reset() { *this = GameConfigurationProvider(); }
  // The switched-on boosts, in the switches' order.
  BoostList BoostProviderToBoostList() const { return BoostProviderToBoostList(BoostSetup); }
  static BoostList BoostProviderToBoostList(const BoostProvider& boosts);
  // Each switch on exactly when the list holds that boost.
  static BoostProvider BoostListToBoostProvider(const std::vector<BoostType>& boosts);

  static ScoreBalancingSetup DefaultScoreBalancing();
};
#endif
