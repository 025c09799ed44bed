/*
 * Checks how a round's description becomes its balance values, board size, colours and diamond
 * meter. The first tests pin the generators, the layout sizes and the colour bits on their own.
 * The later ones run whole configurations through LevelConfigModel and look at which generator and
 * meter come out. The expected records are built from one default record by replacing the values
 * that differ, so a change to kDefault reaches the others too.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/json/json.h"
#include "puzzle_engine/level/level.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/model/game_scenario.h"
#include "round/support/layout_helper.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using Screen = BalanceScreen;

// Values per screen: portrait, landscape, browser.
struct Triple {
  float portrait, landscape, browser;
  // Anything that is neither portrait nor landscape takes the browser value.
  float On(Screen s) const { return s == Screen::Portrait ? portrait : s == Screen::Landscape ? landscape : browser; }
};

// The expected record for all three screens at once. The two group counts are plain integers
// because they do not vary by screen.
struct Expected {
  Triple gem, big, medium, small, bomb, fire, special, dust, frenzy;
  int minBig, maxBig;
};

// Compares the floats exactly, without a tolerance, so expected values must be written just as the
// generators hold them.
void ExpectRecord(const BalanceData& d, const Expected& e, Screen s) {
  EXPECT_EQ(d.ScoreForRemovedGem, e.gem.On(s));
  EXPECT_EQ(d.ScoreBigGroupMultiplier, e.big.On(s));
  EXPECT_EQ(d.ScoreMediumGroupMultiplier, e.medium.On(s));
  EXPECT_EQ(d.ScoreSmallGroupMultiplier, e.small.On(s));
  EXPECT_EQ(d.BoostBombMultiplier, e.bomb.On(s));
  EXPECT_EQ(d.MagicFireMultiplier, e.fire.On(s));
  EXPECT_EQ(d.SpecialGemMultiplier, e.special.On(s));
  EXPECT_EQ(d.GoldDustMultiplier, e.dust.On(s));
  EXPECT_EQ(d.FrenzyCoinMultiplier, e.frenzy.On(s));
  EXPECT_EQ(d.MinNumberOfBigGroupsFallingIn, e.minBig);
  EXPECT_EQ(d.MaxNumberOfBigGroupsFallingIn, e.maxBig);
}

// Follows the field order of Expected, each triple being portrait, landscape, browser. The medium
// multiplier, for example, is 2, 2.75 or 3.25.
const Expected kDefault{{120, 120, 120}, {4, 4, 4}, {2, 2.75f, 3.25f}, {1, 1, 1}, {10, 9, 9}, {3.5f, 3.5f, 4.25f},
                        {9, 7, 7},       {0.65f, 0.55f, 0.85f}, {2, 2.3f, 2.3f}, 0, 5};

// Takes the record by value, so kDefault itself stays untouched. Only the big, medium and fire
// multipliers are replaced; the rest is inherited.
Expected With(Expected e, Triple big, Triple medium, Triple fire) {
  e.big = big;
  e.medium = medium;
  e.fire = fire;
  return e;
}

TEST(BalanceDataTest, every_generator_gives_its_values_on_each_screen) {
  const Expected hole = With(kDefault, {5.25f, 5, 5.25f}, {3.5f, 3.25f, 3}, {4.25f, 3.5f, 4.25f});
  const Expected sort = With(kDefault, {4.5f, 4, 4}, {2.5f, 2, 2.5f}, {4.25f, 2.75f, 3.5f});
  Expected lucky = With(kDefault, {4.5f, 4, 4}, {3, 2.75f, 3.25f}, {3.5f, 3.5f, 4});
  // A lucky game also changes the range of big groups falling in, from 0 to 5 up to 6 to 10, which
  // With cannot express.
  lucky.minBig = 6;
  lucky.maxBig = 10;
  for (Screen s : {Screen::Portrait, Screen::Landscape, Screen::Browser}) {
    // Adds the screen's number to a failure message, since the same checks run three times.
    SCOPED_TRACE(static_cast<int>(s));
    ExpectRecord(DefaultBalanceDataGenerator(s).Process(), kDefault, s);
    ExpectRecord(HoleBoostBalanceDataGenerator(s).Process(), hole, s);
    ExpectRecord(SortBoostBalanceDataGenerator(s).Process(), sort, s);
    ExpectRecord(LuckyGameBalanceDataGenerator(false, s).Process(), lucky, s);
    // The flag for a sort boost must not change any number; it is only remembered by the
    // generator.
    EXPECT_EQ(LuckyGameBalanceDataGenerator(true, s).Process(), LuckyGameBalanceDataGenerator(false, s).Process());
  }
  const BalanceData gold = MissionDiamondsToGoldDataGenerator().Process();
  // By position: a gem scores 0, the five multipliers after it are 1, and everything else is 0.
  EXPECT_EQ(gold, (BalanceData{0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  const BalanceData custom = CustomBalanceDataGenerator(ScoreBalancingSetup{50, 6, 5, 4, 3, 2}).Process();
  // The six given numbers are passed through in order and the remaining five fields stay 0.
  EXPECT_EQ(custom, (BalanceData{50, 6, 5, 4, 3, 2, 0, 0, 0, 0, 0}));
  // Stateless: asking twice gives the same record.
  HoleBoostBalanceDataGenerator twice(Screen::Portrait);
  EXPECT_EQ(twice.Process(), twice.Process());
}

TEST(LayoutHelperTest, seven_by_eight_or_else_ten_by_nine) {
  EXPECT_EQ(LayoutHelper::ConvertLayoutToSize(LayoutSize::SevenByEight), IntVector2(7, 8));
  EXPECT_EQ(LayoutHelper::ConvertLayoutToSize(LayoutSize::NineByTen), IntVector2(10, 9));
  // Custom has no size of its own here and falls to the 10 by 9 branch, so a caller with a custom
  // board must supply its own width and height.
  EXPECT_EQ(LayoutHelper::ConvertLayoutToSize(LayoutSize::Custom), IntVector2(10, 9));
}

TEST(LevelConfigTest, colour_bits_map_to_all_five_colours) {
  struct Row {
    int bits;
    bool red, green, yellow, blue, purple;
  };
  // Worked out from the bits: 42 is 32 + 8 + 2, red, blue and yellow; 58 adds 16 for purple and
  // still lacks the 4 for green. 0 must give five false entries, not an empty map.
  for (const Row& row : {Row{42, true, false, true, true, false}, Row{62, true, true, true, true, true},
                         Row{0, false, false, false, false, false}, Row{58, true, false, true, true, true}}) {
    const auto map = LevelConfigModel::CreateUsedGemColorsMap(static_cast<IngameUsedGemColors>(row.bits));
    // Stops the test here if a colour is missing, because the lookups with at() below would throw.
    ASSERT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at(EntityColor::Red), row.red) << row.bits;
    EXPECT_EQ(map.at(EntityColor::Green), row.green) << row.bits;
    EXPECT_EQ(map.at(EntityColor::Yellow), row.yellow) << row.bits;
    EXPECT_EQ(map.at(EntityColor::Blue), row.blue) << row.bits;
    EXPECT_EQ(map.at(EntityColor::Purple), row.purple) << row.bits;
  }
}

// Builds a round in which only the mode, the boosts and the lucky flag vary. The fixed flags are,
// in order, fire mode on, lucky gem off, its event off, last hurray on and tutorial off.
std::shared_ptr<GameConfigurationModel> Round(GameMode mode, std::vector<BoostType> boosts, bool lucky) {
  return std::make_shared<GameConfigurationModel>(TournamentMode::Weekly, mode, IngameUsedGemColors::All,
                                                  std::make_shared<std::vector<BoostType>>(std::move(boosts)),
                                                  IngameDiamondTypes::None, true, false, false, true, false, lucky, 0,
                                                  0);
}

// The rows overlap on purpose, since the order of the rules is what is tested. The first fits
// grinding, lucky and cube at once and must come out as grinding; "cube and hole" must come out as
// cube.
TEST(LevelConfigTest, the_first_matching_row_picks_balance_and_diamond_meter) {
  enum class Gen { Default, Gold, Lucky, Sort, Hole };
  struct Row {
    const char* name;
    std::shared_ptr<GameConfigurationModel> round;
    Gen generator;
    SpawnDiamondConfig meter;
  };
  const Row rows[] = {
      {"grinding with cube", Round(GameMode::Grinding, {BoostType::SuperCube()}, true), Gen::Default,
       SpawnDiamondConfig::GrindingModeConfig()},
      {"diamonds as gold", Round(GameMode::DiamondsAsGold, {BoostType::SuperCube()}, true), Gen::Gold,
       SpawnDiamondConfig::GoldModeConfig()},
      {"lucky with flower cube", Round(GameMode::Normal, {BoostType::SuperCubeFlower()}, true), Gen::Lucky,
       SpawnDiamondConfig::SortOrLuckyConfig()},
      {"cube and hole", Round(GameMode::Normal, {BoostType::BlackHoleBinary(), BoostType::SuperCube()}, false),
       Gen::Sort, SpawnDiamondConfig::SortOrLuckyConfig()},
      {"hole", Round(GameMode::GemsAsCoins, {BoostType::BlackHole()}, false), Gen::Hole,
       SpawnDiamondConfig::DefaultConfig()},
      {"nothing", Round(GameMode::Normal, {BoostType::TimeBonus()}, false), Gen::Default,
       SpawnDiamondConfig::DefaultConfig()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LevelConfigModel model;
    // Passes portrait directly, so no saved screen format is needed.
    model.ConfigureWithGameConfiguration(row.round, false);
    const IBalanceDataGenerator* g = model.BalanceData.get();
    switch (row.generator) {
      case Gen::Default:
        // Compares the exact type: a dynamic_cast would also accept a class derived from the
        // default generator and could hide a wrong choice.
        EXPECT_EQ(typeid(*g), typeid(DefaultBalanceDataGenerator));
        break;
      case Gen::Gold:
        EXPECT_NE(dynamic_cast<const MissionDiamondsToGoldDataGenerator*>(g), nullptr);
        break;
      case Gen::Lucky: {
        auto* lucky = dynamic_cast<const LuckyGameBalanceDataGenerator*>(g);
        // The pointer is used on the next line, so a failed cast has to end the test.
        ASSERT_NE(lucky, nullptr);
        // The row holds only the flower cube, which shows that a variant counts as its base kind.
        EXPECT_TRUE(lucky->HasSortBoost());
        break;
      }
      case Gen::Sort:
        EXPECT_NE(dynamic_cast<const SortBoostBalanceDataGenerator*>(g), nullptr);
        break;
      case Gen::Hole:
        EXPECT_NE(dynamic_cast<const HoleBoostBalanceDataGenerator*>(g), nullptr);
        break;
    }
    // The meter text reads back through the level's own parser.
    Level level;
    // The container has to exist before it is dereferenced to store the meter text.
    level.additionalConfig.emplace();
    (*level.additionalConfig)[Level::SpawnDiamondConfigurationKey] = model.SpawnConfig;
    // Both sides are serialised again, so the configurations are compared by content and not by
    // how the stored text was laid out.
    EXPECT_EQ(JSON::Serialize(level.DiamondConfig()), JSON::Serialize(row.meter));
    // Compares pointers: the model must keep the very object it was given, not a copy.
    EXPECT_EQ(model.MetagameConfiguration, row.round);
    EXPECT_EQ(model.RoundTime, 60);
    EXPECT_TRUE(model.IsAutoSpawnBoostsEnabled);
    EXPECT_FALSE(model.EndlessFireMode || model.Force1stLucky || model.Force2ndLucky);
  }
}

TEST(LevelConfigTest, the_saved_screen_format_decides_layout_board_size_and_balance_values) {
  engine::TempDataRoot data;
  engine::TestWorld world;
  // Reopened after the temporary data root is set up, and before the first format is saved.
  engine::PlayerPrefs::ReopenInstance();
  struct Row {
    int savedFormat;
    LayoutSize layout;
    int width, height;
    float medium;
  };
  // Format 2 is landscape and 1 is portrait. The medium multiplier tells the screens apart, as it
  // is 2.75 in landscape and 2 in portrait.
  for (const Row& row : {Row{2, LayoutSize::NineByTen, 10, 9, 2.75f}, Row{1, LayoutSize::SevenByEight, 7, 8, 2.0f}}) {
    ScreenFormatDetectionHelper::SetSavedScreenFormat(row.savedFormat);
    // With no boosts and no lucky flag, all three modes end at the default generator, so one
    // expected value serves them all.
    for (GameMode mode : {GameMode::Normal, GameMode::Grinding, GameMode::CollectGoldDust}) {
      LevelConfigModel model;
      model.ConfigureWithGameConfiguration(Round(mode, {}, false));
      EXPECT_EQ(model.Layout, row.layout);
      EXPECT_EQ(model.Width, row.width);
      EXPECT_EQ(model.Height, row.height);
      EXPECT_EQ(model.BalanceData->Process().ScoreMediumGroupMultiplier, row.medium);
    }
  }
  // Removes the saved format so that it cannot steer later tests. The checks above are EXPECTs,
  // which do not return early, so a failed one still lets this run.
  engine::PlayerPrefs::Instance().DeleteAll();
}

}  // namespace
