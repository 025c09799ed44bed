#pragma once
// The developer round set-up: a hand-made round (board size, mode, colours, boosts,
// diamonds, meter, score balance and developer switches) that a developer build can fill
// the level configuration from. The game itself never reads one; it exists only in builds
// with the developer tools.
#if GAME_DEVELOPER_TOOLS
#include "puzzle_engine/level/spawn_diamond_config.h"
#include "round/config/balance_data.h"
#include "round/config/balance_data_generators.h"
#include "round/config/spawn_diamond_config_presets.h"
#include "round/model/game_configuration_model.h"
#include "round/model/game_scenario.h"
#include "round/support/layout_size.h"
#include "shell/types/tournament_mode.h"

struct GameConfigurationProvider {
  struct GeneralSetupSection {
    ::LayoutSize LayoutSize = ::LayoutSize::SevenByEight;
    int GridWidth = 7;  // read for the Custom layout only
    int GridHeight = 8;
  };
  struct GameSetupSection {
    ::TournamentMode TournamentMode = ::TournamentMode::Weekly;
    GameMode Mode = GameMode::Normal;
    IngameUsedGemColors AvailableGemColors = IngameUsedGemColors::All;
    bool FireModeAvailable = true;
    bool LuckyGemAvailable = false;
    bool LastHurrayAvailable = true;
    bool MoreLuckyEventActive = false;
    int Time = 60;  // seconds
  };
  // One switch per boost kind and variant.
  struct BoostSetupSection {
    bool MysticBomb = false;
    bool TimeBonus = false;
    bool ColorSplash = false;
    bool MightySplash = false;
    bool BlackHole = false;
    bool BlackHoleBinary = false;
    bool BlackHoleSuperNova = false;
    bool SuperCube = false;
    bool SuperCubeFlower = false;
    bool Lucky = false;
  };
  struct DiamondSetupSection {
    IngameDiamondTypes AvailableDiamonds = IngameDiamondTypes::AllNormal;
    SpawnDiamondConfigType ConfigType = SpawnDiamondConfigType::Default;
    SpawnDiamondConfig ScoreSetup = SpawnDiamondConfig::DefaultConfig();  // the meter, for DevCustom
  };
  struct DeveloperSetupSection {
    bool EndlessMode = false;
    bool EndlessFireMode = false;
    bool IsAutoSpawningEnabled = true;
    bool Guarantee1stLucky = false;
    bool Guarantee2ndLucky = false;
  };

  GameScenario::ScenarioType Scenario = GameScenario::ScenarioType::Normal;
  GeneralSetupSection GeneralSetup;
  GameSetupSection GameSetup;
  BoostSetupSection BoostSetup;
  DiamondSetupSection DiamondSetup;
  ScoreBalanceDataTypes ScoreBalanceType = ScoreBalanceDataTypes::DevCustom;
  ScoreBalancingSetup ScoreBalancing;
  DeveloperSetupSection DeveloperSetup;

  // The switched-on boosts, in the switches' order.
  BoostList BoostProviderToBoostList() const;
};
#endif
