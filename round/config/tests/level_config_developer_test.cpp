// The developer round set-up exists only in developer builds (tools/test.sh builds one for
// these tests).
#if GAME_DEVELOPER_TOOLS
#include <gtest/gtest.h>

#include "foundation/json/json.h"
#include "round/config/game_configuration_provider.h"
#include "round/config/level_config_model.h"

namespace {

// Uses values unlike the defaults, such as 12 by 11 in place of 7 by 8, so a setting that is not
// carried over shows up as a failure.
TEST(DeveloperRoundSetUp, ACustomBoardTakesEverySettingFromTheSetUp) {
  GameConfigurationProvider setup;
  setup.Scenario = GameScenario::ScenarioType::Tutorial;
  // Layout, width, height. Unequal sides reveal a swap of the two.
  setup.GeneralSetup = {LayoutSize::Custom, 12, 11};
  setup.GameSetup.TournamentMode = TournamentMode::TeamBattle;
  setup.GameSetup.Mode = GameMode::CollectGoldDust;
  setup.GameSetup.AvailableGemColors = IngameUsedGemColors::YellowBlueRed;
  setup.GameSetup.FireModeAvailable = false;
  setup.GameSetup.LuckyGemAvailable = true;
  setup.BoostSetup.Blackhole = true;
  setup.BoostSetup.SuperCubeFlower = true;
  setup.DiamondSetup.AvailableDiamonds = IngameDiamondTypes::GoldDiamond;
  setup.DiamondSetup.ConfigType = SpawnDiamondConfigType::DevCustom;
  // In the order CustomConfig takes them: decrease over time 0.25, increase after a spawn 0.5,
  // loss per wrong click 2, maximum 50, group sizes 3 and 6, then the small, medium and big
  // multipliers.
  setup.DiamondSetup.ScoreSetup = SpawnDiamondConfig::CustomConfig(0.25f, 0.5f, 2, 50, 3, 6, 1.5f, 2.5f, 3.5f);
  // Gem score 50, then big 6, medium 5, small 4, bomb 3 and fire 2. All differ, so a shifted
  // position cannot pass unnoticed.
  setup.ScoreSetup.ScoreBalancing = ScoreBalancingSetup{50, 6, 5, 4, 3, 2};
  // The single false is the auto-spawning switch, which is on by default; the four that are off by
  // default are turned on.
  setup.DeveloperSetup = {true, true, false, true, true};

  LevelConfigModel model;
  model.ConfigureWithGameConfigurationProvider(setup);
  const auto& game = *model.MetagameConfiguration;
  EXPECT_EQ(game.GetTournamentMode(), TournamentMode::TeamBattle);
  EXPECT_EQ(game.Mode(), GameMode::CollectGoldDust);
  // The list must hold exactly these two, in the table's order.
  EXPECT_EQ(*game.EnabledBoosts(), (std::vector<BoostType>{BoostType::BlackHole(), BoostType::SuperCubeFlower()}));
  EXPECT_EQ(game.EnabledDiamondTypes(), IngameDiamondTypes::GoldDiamond);
  EXPECT_TRUE(game.IsTutorialEnabled() && game.LuckyGemAvailable() && game.EnableLastHurrayOutro());
  // Having the lucky gem available does not make this a lucky game: the set-up passes a fixed
  // false for that.
  EXPECT_FALSE(game.FireModeAvailable() || game.IsLuckyGame());
  EXPECT_EQ(game.TeamBattleBlueTeamScore() + game.TeamBattleRedTeamScore(), 0);

  EXPECT_EQ(model.Layout, LayoutSize::Custom);
  EXPECT_EQ(model.Width, 12);
  EXPECT_EQ(model.Height, 11);
  // EndlessMode replaces the default time of 60.
  EXPECT_EQ(model.RoundTime, -1);
  // The third number of the balancing set-up, 5, has to arrive as the medium multiplier.
  EXPECT_EQ(model.BalanceData->Process().ScoreMediumGroupMultiplier, 5.f);
  // ScoreBalancingSetup carries no gold dust value, so the custom generator leaves it at zero.
  EXPECT_EQ(model.BalanceData->Process().GoldDustMultiplier, 0.f);
  // The meter is rebuilt from nine separate values on the way, and its text must still equal that
  // of the original.
  EXPECT_EQ(model.SpawnConfig, JSON::Serialize(setup.DiamondSetup.ScoreSetup));
  // Maps compare by sorted key, so the order of the entries here does not matter.
  EXPECT_EQ(model.EnabledGemColors,
            (std::map<EntityColor, bool>{{EntityColor::Red, true},
                                         {EntityColor::Green, false},
                                         {EntityColor::Blue, true},
                                         {EntityColor::Yellow, true},
                                         {EntityColor::Purple, false}}));
  EXPECT_FALSE(model.IsAutoSpawnBoostsEnabled);
  EXPECT_TRUE(model.EndlessFireMode && model.Force1stLucky && model.Force2ndLucky);
}

// Covers the other side of both branches: a fixed layout instead of Custom and a preset instead of
// DevCustom.
TEST(DeveloperRoundSetUp, AStandardLayoutKeepsItsSizeAndANamedMeterKindItsPreset) {
  GameConfigurationProvider setup;
  // The 3 by 3 grid is a decoy that must be ignored, because the layout is not Custom.
  setup.GeneralSetup = {LayoutSize::NineByTen, 3, 3};
  setup.GameSetup.Time = 45;
  setup.DiamondSetup.ConfigType = SpawnDiamondConfigType::Sort;
  // The flags go by position: the first four and the eighth are on, which are the five boosts
  // expected below.
  setup.BoostSetup = {true, true, true, true, false, false, false, true, false};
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

// Changes a value in several sections first, so that Reset has something to undo; a fresh object
// alone would not prove that it restores anything.
TEST(DeveloperRoundSetUp, ANewOrResetSetUpHoldsTheDefaultsAndIsNamedAfterItsScenario) {
  GameConfigurationProvider setup;
  setup.Scenario = GameScenario::ScenarioType::DevCustom;
  setup.GeneralSetup.GridWidth = 3;
  setup.GameSetup.FireModeAvailable = true;
  setup.BoostSetup.SuperCube = true;
  setup.DeveloperSetup.IsAutoSpawningEnabled = false;
  EXPECT_EQ(setup.Id(), "DevCustom");
  setup.Reset();
  EXPECT_EQ(setup.Id(), "Normal");
  EXPECT_EQ(setup.GeneralSetup.LayoutSize, LayoutSize::SevenByEight);
  // Checks both sides in one number: 7 * 10 + 8 = 78.
  EXPECT_EQ(setup.GeneralSetup.GridWidth * 10 + setup.GeneralSetup.GridHeight, 78);
  const auto& game = setup.GameSetup;
  EXPECT_EQ(game.Mode, GameMode::Normal);
  EXPECT_TRUE(game.LastHurrayAvailable);
  EXPECT_FALSE(game.FireModeAvailable || game.LuckyGemAvailable || game.MoreLuckyEventActive);
  // 62 is 2 + 4 + 8 + 16 + 32, the bits of all five colours.
  EXPECT_EQ(static_cast<int>(game.AvailableGemColors), 62);
  EXPECT_EQ(game.Time, 60);
  EXPECT_EQ(game.TournamentMode, TournamentMode::Weekly);
  EXPECT_EQ(setup.ScoreSetup.ScoreBalanceType, ScoreBalanceDataTypes::Default);
  // The expected scores come from the generator, not from literals, so the test keeps holding when
  // the default balance is retuned.
  const BalanceData round = DefaultBalanceDataGenerator().Process();
  EXPECT_EQ(setup.ScoreSetup.ScoreBalancing.ScoreForRemovedGem, round.ScoreForRemovedGem);
  // With the gem score above, this pins the first and last of the six values that
  // DefaultScoreBalancing fills by position.
  EXPECT_EQ(setup.ScoreSetup.ScoreBalancing.ScoreMagicFireMultiplier, round.MagicFireMultiplier);
  EXPECT_TRUE(setup.BoostProviderToBoostList()->empty());
  EXPECT_EQ(setup.DiamondSetup.AvailableDiamonds, IngameDiamondTypes::None);
  EXPECT_EQ(setup.DiamondSetup.ConfigType, SpawnDiamondConfigType::Default);
  // Compared as JSON text, the form in which the level configuration stores the meter.
  EXPECT_EQ(JSON::Serialize(setup.DiamondSetup.ScoreSetup), JSON::Serialize(SpawnDiamondConfig::DefaultConfig()));
  const auto& dev = setup.DeveloperSetup;
  EXPECT_TRUE(dev.IsAutoSpawningEnabled);
  EXPECT_FALSE(dev.EndlessMode || dev.EndlessFireMode || dev.Guarantee1stLucky || dev.Guarantee2ndLucky);
}

// Goes from switches to list and back, then from a full shuffled list to switches and back.
TEST(DeveloperRoundSetUp, TheBoostSwitchesAndTheBoostListConvertBothWays) {
  using Section = GameConfigurationProvider::BoostProvider;
  Section two;
  // Set before TimeBonus on purpose: the list must still put TimeBonus first.
  two.SuperCube = true;
  two.TimeBonus = true;
  const auto list = GameConfigurationProvider::BoostProviderToBoostList(two);
  EXPECT_EQ(*list, (std::vector<BoostType>{BoostType::TimeBonus(), BoostType::SuperCube()}));
  const Section back = GameConfigurationProvider::BoostListToBoostProvider(*list);
  EXPECT_EQ(*GameConfigurationProvider::BoostProviderToBoostList(back), *list);
  // The plain SuperCube must not turn on the flower variant, so the lookup has to compare exact
  // boosts and not just their base kind.
  EXPECT_FALSE(back.MysticBomb || back.ColorSplash || back.MightySplash || back.Blackhole || back.BinaryBlackhole ||
               back.SuperNovaBlackhole || back.SuperCubeFlower);
  // Every boost, given out of order and with a stranger, comes back in the fixed order.
  const std::vector<BoostType> all = {BoostType::SuperCubeFlower(), BoostType::Lucky(), BoostType::BlackHoleSuperNova(),
                                      BoostType::MysticBomb(), BoostType::BlackHoleBinary(), BoostType::BlackHole(),
                                      BoostType::SuperCube(), BoostType::MightySplash(), BoostType::ColorSplash(),
                                      BoostType::TimeBonus()};
  // Ten boosts go in and nine come out, because Lucky has no switch to land on.
  EXPECT_EQ(*GameConfigurationProvider::BoostProviderToBoostList(GameConfigurationProvider::BoostListToBoostProvider(all)),
            (std::vector<BoostType>{BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::ColorSplash(),
                                    BoostType::MightySplash(), BoostType::BlackHole(), BoostType::BlackHoleBinary(),
                                    BoostType::BlackHoleSuperNova(), BoostType::SuperCube(), BoostType::SuperCubeFlower()}));
}

}  // namespace
#endif
