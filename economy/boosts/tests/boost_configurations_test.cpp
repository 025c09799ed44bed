/*
 * Checks the boost price table against inline JSON, the shipped settings and a missing resource
 * root. The inline cases go straight to InitializeFromText and need no engine world, while the
 * cases that call Initialize create a TestWorld first because the text comes from the resources.
 */
#include "economy/boosts/boost_configurations.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "shell/settings/game_features.h"

namespace {

TEST(BoostConfigurationsTest, entries_read_by_name_or_number_and_a_later_duplicate_wins) {
  BoostConfigurations table;
  table.InitializeFromText(R"({"other": 1, "boosts": [
      {"BaseType": "TimeBonus", "Price": 100, "ResourceType": "Coins"},
      {"BaseType": 3, "Price": 4, "ResourceType": 3},
      {"BaseType": "TimeBonus", "Price": 250, "ResourceType": "Gold"}]})");
  EXPECT_EQ(table[BoostBaseType::TimeBonus].Price, 250);
  EXPECT_EQ(table[BoostBaseType::TimeBonus].ResourceType, ResourceType::Gold);
  EXPECT_EQ(table[BoostBaseType::BlackHole].Price, 4);
  // Three entries but two kinds: TimeBonus appears twice and its second entry replaces the first.
  EXPECT_EQ(table.Entries().size(), 2u);
  EXPECT_THROW(table[BoostBaseType::Lucky], engine::KeyNotFoundException);
}

TEST(BoostConfigurationsTest, malformed_price_tables_are_refused) {
  // The texts fail one check each: root not an object, list absent, list of the wrong kind,
  // unknown kind name, price not an integer, undefined resource number.
  for (const char* text :
       {"[]", "{}", R"({"boosts": 3})", R"({"boosts": [{"BaseType": "Nope", "Price": 1, "ResourceType": "Coins"}]})",
        R"({"boosts": [{"BaseType": "MysticBomb", "Price": "x", "ResourceType": "Coins"}]})",
        R"({"boosts": [{"BaseType": "MysticBomb", "Price": 1, "ResourceType": 9}]})"}) {
    BoostConfigurations table;
    EXPECT_THROW(table.InitializeFromText(text), engine::FormatException) << text;
  }
}

TEST(BoostConfigurationsTest, the_shipped_table_prices_every_stocked_kind_and_each_unlocks_at_a_shipped_level) {
  engine::TestWorld world;
  BoostConfigurations table;
  table.Initialize();
  GameFeatures features;
  features.Initialize();
  // Lucky is left out because it has no entry and its lookup would throw.
  for (BoostBaseType kind : {BoostBaseType::MysticBomb, BoostBaseType::TimeBonus, BoostBaseType::ColorSplash,
                             BoostBaseType::BlackHole, BoostBaseType::SuperCube}) {
    const BoostConfiguration& c = table[kind];
    EXPECT_GT(c.Price, 0);
    EXPECT_TRUE(c.ResourceType == ResourceType::Coins || c.ResourceType == ResourceType::Gold);
    EXPECT_GE(c.GetRequiredLevel(features), 2);
  }
  EXPECT_EQ(table[BoostBaseType::MysticBomb].GetRequiredLevel(features), 4);
}

TEST(BoostConfigurationsTest, a_missing_settings_file_names_its_path) {
  engine::TestWorld world;
  // A root that does not exist makes the load come back empty, which Initialize turns into the
  // exception.
  engine::Resources::SetRoot("/nonexistent-resources");
  BoostConfigurations table;
  try {
    table.Initialize();
    // Without this the test would pass when nothing is thrown.
    FAIL();
  } catch (const engine::FileNotFoundException& e) {
    EXPECT_STREQ(e.what(), "Boost config local file not found at Settings/BoostSettings");
  }
}

}  // namespace
