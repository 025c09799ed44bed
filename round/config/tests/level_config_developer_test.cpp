// The developer round set-up exists only in developer builds (tools/test.sh builds one for
// these tests).
#if GAME_DEVELOPER_TOOLS
#include <gtest/gtest.h>

#include "foundation/json/json.h"
#include "round/config/game_configuration_provider.h"
#include "round/config/level_config_model.h"

namespace {

TEST(DeveloperRoundSetUp, ACustomBoardTakesEverySettingFromTheSetUp) {
  GameConfigurationProvider setup;
  setup.Scenario = GameScenario::ScenarioType::Tutorial;
  setup.GeneralSetup = {LayoutSize::Custom, 12, 11};
  setup.GameSetup.TournamentMode = TournamentMode::TeamBattle;
  setup.GameSetup.Mode = GameMode::CollectGoldDust;
  setup.GameSetup.AvailableGemColors = IngameUsedGemColors::YellowBlueRed;
  setup.GameSetup.FireModeAvailable = false;
  setup.GameSetup.LuckyGemAvailable = true;
  setup.BoostSetup.BlackHole = true;
  setup.BoostSetup.Lucky = true;
  setup.DiamondSetup.AvailableDiamonds = IngameDiamondTypes::GoldDiamond;
  setup.DiamondSetup.ConfigType = SpawnDiamondConfigType::DevCustom;
  setup.DiamondSetup.ScoreSetup = SpawnDiamondConfig::CustomConfig(0.25f, 0.5f, 2, 50, 3, 6, 1.5f, 2.5f, 3.5f);
  setup.ScoreBalancing = ScoreBalancingSetup{50, 6, 5, 4, 3, 2};
  setup.DeveloperSetup = {true, true, false, true, true};

  LevelConfigModel model;
  model.ConfigureWithGameConfigurationProvider(setup);
  const auto& game = *model.MetagameConfiguration;
  EXPECT_EQ(game.GetTournamentMode(), TournamentMode::TeamBattle);
  EXPECT_EQ(game.Mode(), GameMode::CollectGoldDust);
  EXPECT_EQ(*game.EnabledBoosts(), (std::vector<BoostType>{BoostType::BlackHole(), BoostType::Lucky()}));
  EXPECT_EQ(game.EnabledDiamondTypes(), IngameDiamondTypes::GoldDiamond);
  EXPECT_TRUE(game.IsTutorialEnabled() && game.LuckyGemAvailable() && game.EnableLastHurrayOutro());
  EXPECT_FALSE(game.FireModeAvailable() || game.IsLuckyGame());
  EXPECT_EQ(game.TeamBattleBlueTeamScore() + game.TeamBattleRedTeamScore(), 0);

  EXPECT_EQ(model.Layout, LayoutSize::Custom);
  EXPECT_EQ(model.Width, 12);
  EXPECT_EQ(model.Height, 11);
  EXPECT_EQ(model.RoundTime, -1);
  EXPECT_EQ(model.BalanceData->Process().ScoreMediumGroupMultiplier, 5.f);
  EXPECT_EQ(model.BalanceData->Process().GoldDustMultiplier, 0.f);
  EXPECT_EQ(model.SpawnConfig, JSON::Serialize(setup.DiamondSetup.ScoreSetup));
  EXPECT_EQ(model.EnabledGemColors,
            (std::map<EntityColor, bool>{{EntityColor::Red, true},
                                         {EntityColor::Green, false},
                                         {EntityColor::Blue, true},
                                         {EntityColor::Yellow, true},
                                         {EntityColor::Purple, false}}));
  EXPECT_FALSE(model.IsAutoSpawnBoostsEnabled);
  EXPECT_TRUE(model.EndlessFireMode && model.Force1stLucky && model.Force2ndLucky);
}

TEST(DeveloperRoundSetUp, AStandardLayoutKeepsItsSizeAndANamedMeterKindItsPreset) {
  GameConfigurationProvider setup;
  setup.GeneralSetup = {LayoutSize::NineByTen, 3, 3};
  setup.GameSetup.Time = 45;
  setup.DiamondSetup.ConfigType = SpawnDiamondConfigType::Sort;
  setup.BoostSetup = {true, true, true, true, false, false, false, true, false, false};
  LevelConfigModel model;
  model.ConfigureWithGameConfigurationProvider(setup);
  EXPECT_EQ(model.Width, 10);
  EXPECT_EQ(model.Height, 9);
  EXPECT_EQ(model.RoundTime, 45);
  EXPECT_EQ(model.SpawnConfig, LevelConfigModel::CreateSpawnDiamondConfigJson(SpawnDiamondConfigType::Sort));
  EXPECT_FALSE(model.MetagameConfiguration->IsTutorialEnabled());
  // Every switched-on boost in the switches' order.
  EXPECT_EQ(*model.MetagameConfiguration->EnabledBoosts(),
            (std::vector<BoostType>{BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::ColorSplash(),
                                    BoostType::MightySplash(), BoostType::SuperCube()}));
  EXPECT_TRUE(model.IsAutoSpawnBoostsEnabled);
}

}  // namespace
#endif
