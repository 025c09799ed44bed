/*
 * Checks the unlock queries against small tables written in the tests, and then the shipped table
 * against the rules the game relies on. Load injects the fake player and parses a text; after that
 * a test moves the player by setting the level field, with no signal needed, since GameFeatures
 * asks for the level on each query. The last test loads the resource through Initialize instead.
 */
#include "shell/settings/game_features.h"

#include <gtest/gtest.h>

#include "foundation/injection/injector.h"

#include <map>
#include <set>

#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "shell/neighbours/testing/fake_main_player.h"

namespace {

struct GameFeaturesTest : ::testing::Test {
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  GameFeatures features;

  void Load(const char* json) {
    // Needed only for the injection: features keeps its own share of the player after this
    // injector is gone.
    Injection::Injector injector;
    injector.Bind<IMainPlayer>(player);
    injector.Inject(features);
    features.InitializeFromText(json);
  }
};

TEST_F(GameFeaturesTest, unlock_queries_follow_the_first_listing_level) {
  // Mixes both spellings of a feature: the expectations below read 104 as Coins and 6 as
  // BombBoost.
  Load(R"({"3": ["Firemode", 104], "5": [6], "7": ["Firemode"]})");
  player->level = 2;
  EXPECT_FALSE(features.IsUnlocked(GameFeature::Firemode));
  player->level = 3;
  EXPECT_TRUE(features.IsUnlocked(GameFeature::Firemode));
  EXPECT_TRUE(features.IsUnlockedThisLevel(GameFeature::Firemode));
  EXPECT_TRUE(features.IsUnlocked(GameFeature::Coins));
  player->level = 4;
  EXPECT_TRUE(features.IsUnlocked(GameFeature::Firemode));
  // At level 4 the feature stays unlocked (4 >= 3) but is no longer new (4 is not 3).
  EXPECT_FALSE(features.IsUnlockedThisLevel(GameFeature::Firemode));
  EXPECT_FALSE(features.IsUnlocked(GameFeature::BombBoost));
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::BombBoost), 5);
  // Listed again at 7: the first level in file order counts.
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::Firemode), 3);
  EXPECT_FALSE(features.GetUnlockLevel(GameFeature::Gold).has_value());
  // Gold is not in the table, so no level is high enough.
  player->level = 99;
  EXPECT_FALSE(features.IsUnlocked(GameFeature::Gold));
}

TEST_F(GameFeaturesTest, announcements_take_the_first_feature_with_an_unlock_screen) {
  Load(R"({"3": ["Firemode", "Coins"], "4": ["Coins"], "6": ["MainMenu", "TeamBattle", "Missions"], "9": ["Gold"]})");
  // Level 3 announces Firemode. Level 4 has only Coins, whose number lies above 99, so it
  // announces nothing; level 6 passes over MainMenu and stops at TeamBattle, before Missions.
  EXPECT_EQ(features.GetNotificableUnlockedFeature(3), GameFeature::Firemode);
  EXPECT_FALSE(features.GetNotificableUnlockedFeature(4).has_value());
  EXPECT_EQ(features.GetNotificableUnlockedFeature(6), GameFeature::TeamBattle);
  EXPECT_FALSE(features.GetNotificableUnlockedFeature(9).has_value());
  EXPECT_FALSE(features.GetNotificableUnlockedFeature(5).has_value());
  // A level missing from the table gives an empty list and not an error.
  EXPECT_TRUE(features.GetUnlockedFeatures(5).empty());
  EXPECT_EQ(features.GetUnlockedFeatures(6).size(), 3u);
  player->level = 3;
  EXPECT_EQ(features.GetCurrentNotificableUnlockedFeature(), GameFeature::Firemode);
}

TEST_F(GameFeaturesTest, levels_keep_file_order_not_number_order) {
  // Gold is listed under both 9 and 2. Sorting the levels would give 2; walking them as written
  // gives 9.
  Load(R"({"9": ["Gold"], "2": ["Gold", "Coins"]})");
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::Gold), 9);
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::Coins), 2);
}

TEST_F(GameFeaturesTest, unlock_screen_range_is_one_to_ninety_nine) {
  // The two marker values enclose the range and are themselves outside it.
  EXPECT_FALSE(GameFeatures::FeatureRequiresUnlockScreen(GameFeature::WithUnlockScreen));
  EXPECT_TRUE(GameFeatures::FeatureRequiresUnlockScreen(GameFeature::Firemode));
  EXPECT_TRUE(GameFeatures::FeatureRequiresUnlockScreen(GameFeature::Missions));
  EXPECT_FALSE(GameFeatures::FeatureRequiresUnlockScreen(GameFeature::WithoutUnlockScreen));
  EXPECT_FALSE(GameFeatures::FeatureRequiresUnlockScreen(GameFeature::MainMenu));
}

TEST_F(GameFeaturesTest, queries_before_initialize_and_malformed_tables_fail_clearly) {
  // Nothing has been loaded yet, so the query must throw and not report the feature as unlisted.
  EXPECT_THROW(features.GetUnlockLevel(GameFeature::Gold), engine::InvalidOperationException);
  // In turn: an array for the table, a level that is no number, an unknown name, digits that match
  // no declared feature, a bare number for a list, and text that does not parse.
  for (const char* bad : {"[1,2]", "{\"x\": [1]}", "{\"2\": [\"NoSuchFeature\"]}", "{\"2\": [55]}",
                          "{\"2\": 5}", "not json"})
    EXPECT_THROW(Load(bad), engine::FormatException) << bad;
}

TEST_F(GameFeaturesTest, shipped_table_meets_the_game_constraints) {
  engine::TestWorld world;
  Injection::Injector injector;
  injector.Bind<IMainPlayer>(player);
  injector.Inject(features);
  features.Initialize();
  // A level-2 player must reach the menu.
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::MainMenu), 2);
  // Every boost kind opens somewhere, or boost selection cannot open.
  for (GameFeature boost : {GameFeature::BombBoost, GameFeature::TimeBoost, GameFeature::ColorBoost,
                            GameFeature::HoleBoost, GameFeature::SuperCubeBoost, GameFeature::LuckyGem})
    EXPECT_TRUE(features.GetUnlockLevel(boost).has_value()) << engine::EnumName(boost);
  // The dashboard's texts name these levels.
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::GlobalTournament), 15);
  EXPECT_EQ(features.GetUnlockLevel(GameFeature::TeamBattle), 10);
  // At most one announced feature per level; every real feature is listed once.
  std::set<GameFeature> seen;
  // The set is shared by all levels, so insert fails on a repeat within one list as well as across
  // two.
  for (const auto& [level, list] : features.UnlockEntries()) {
    int announced = 0;
    for (GameFeature f : list) {
      announced += GameFeatures::FeatureRequiresUnlockScreen(f) ? 1 : 0;
      EXPECT_TRUE(seen.insert(f).second) << engine::EnumName(f);
    }
    // A second announced feature would be lost, as GetNotificableUnlockedFeature returns just the
    // first.
    EXPECT_LE(announced, 1) << "level " << level;
  }
  for (GameFeature f : engine::EnumValues<GameFeature>()) {
    // The two markers bound the number ranges and need no unlock level.
    if (f != GameFeature::WithUnlockScreen && f != GameFeature::WithoutUnlockScreen) {
      EXPECT_TRUE(seen.count(f)) << engine::EnumName(f);
    }
  }
}

}  // namespace
