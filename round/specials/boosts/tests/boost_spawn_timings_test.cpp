/*
 * Checks the table that says at which second each boost kind is due, both the shipped file and
 * small tables written in the tests. Load puts a round's boosts into the level configuration and
 * then reads the table text. From those boosts comes the five-digit scenario that selects one
 * entry. Lookups remember which due times are used up, so the order of the calls within a test
 * matters.
 */
#include "round/specials/boosts/boost_spawn_timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

using Base = BoostType::BaseType;

// The injector is reset on both sides of a test, so no configuration or used-up timing carries
// over.
class Timings : public ::testing::Test {
 protected:
  void SetUp() override { Injector::ResetForTests(); }
  void TearDown() override { Injector::ResetForTests(); }
  // A table for a round with these boosts.
  std::shared_ptr<BoostSpawnTimings> Load(const std::string& text, std::vector<BoostType> boosts) {
    // The boosts must match the scenario key in the text, or GetBoostToSpawn finds no entry and
    // throws.
    auto config = Injector::Get<LevelConfigModel>();
    config->MetagameConfiguration = std::make_shared<GameConfigurationModel>(
        GameMode::Normal, std::make_shared<std::vector<BoostType>>(std::move(boosts)), IngameDiamondTypes::None,
        false, false);
    auto timings = Injector::Get<BoostSpawnTimings>();
    timings->InitializeFromText(text);
    return timings;
  }
  engine::TestWorld world;
};

TEST_F(Timings, ShippedFileHasEveryScenarioWithOnlyItsKindsInFallingSecondsOfTheRound) {
  auto timings = Load(*engine::Resources::LoadText(BoostSpawnTimings::SettingsPath), {});
  const char* names[] = {"bomb", "time", "color", "supercube", "hole"};
  const auto& order = BoostSpawnTimings::ScenarioBoostsOrder;
  // Counts through all 32 combinations, with the highest bit as the first digit: 19 gives 10011,
  // which is bomb, super cube and hole.
  for (int bits = 0; bits < 32; ++bits) {
    std::string scenario;
    for (int k = 0; k < 5; ++k) scenario += (bits >> (4 - k)) & 1 ? '1' : '0';
    SCOPED_TRACE(scenario);
    const auto* kinds = timings->Table().Find(scenario);
    ASSERT_NE(kinds, nullptr);
    for (int k = 0; k < 5; ++k) {
      const auto list = kinds->find(order[static_cast<std::size_t>(k)]);
      // Works in both directions: a kind marked 1 must have a list, and a kind marked 0 must not.
      ASSERT_EQ(list != kinds->end(), scenario[static_cast<std::size_t>(k)] == '1') << names[k];
      if (list == kinds->end()) continue;
      EXPECT_FALSE(list->second.empty());
      // Sorted when read backwards means falling seconds. The last entry is then the smallest and
      // the first the largest, so the two checks below keep the whole list within 1 to 59.
      EXPECT_TRUE(std::is_sorted(list->second.rbegin(), list->second.rend()));
      EXPECT_GT(list->second.back(), 0);
      EXPECT_LT(list->second.front(), 60);
    }
    // The lucky gem's candidates lie in its window, far enough apart for a second one.
    const auto lucky = kinds->find(Base::Lucky);
    ASSERT_NE(lucky, kinds->end());
    for (std::size_t i = 0; i < lucky->second.size(); ++i) {
      EXPECT_GE(lucky->second[i], 9);
      EXPECT_LE(lucky->second[i], 50);
      if (i > 0) {
        // The list falls, so the earlier entry minus the later one is the gap: 20 and 14 would
        // just pass.
        EXPECT_GE(lucky->second[i - 1] - lucky->second[i], 6);
      }
    }
  }
}

// Variants count as their base kind, so the supernova sets the hole's digit and the flower the
// super cube's. The lucky gem has no digit, and the order of the list does not matter.
TEST_F(Timings, ScenarioStringMarksEachSpawningBaseKindInScanOrder) {
  const std::vector<BoostType> boosts{BoostType::BlackHoleSuperNova(), BoostType::MysticBomb(), BoostType::Lucky(),
                                      BoostType::SuperCubeFlower()};
  EXPECT_EQ(BoostSpawnTimings::GetScenarioString(&boosts), "10011");
  EXPECT_EQ(BoostSpawnTimings::GetScenarioString(nullptr), "00000");
  EXPECT_EQ(Load(R"({"10011": {}})", boosts)->Scenario(), "10011");
}

TEST_F(Timings, OneKindPerEvaluationInScanOrderAndTheLoserStaysDue) {
  // Cube before hole although the hole's number is lower; bomb and colour due at once.
  auto timings = Load(R"({"10111": {"hole": [50], "supercube": [50], "color": [55], "bomb": [55, 40]}})",
                      {BoostType::MysticBomb(), BoostType::ColorSplash(), BoostType::SuperCube(), BoostType::BlackHole()});
  struct Step {
    int timeLeft;
    std::optional<Base> due;
  };
  // Read from top to bottom as a falling clock. At 55 bomb and colour are both due, so the colour
  // waits until 54. The bomb's time of 40 is never asked for exactly, but the lookup at 30 still
  // finds it because a passed time stays due.
  const Step steps[] = {{56, std::nullopt}, {55, Base::MysticBomb}, {54, Base::ColorSplash}, {53, std::nullopt},
                        {50, Base::SuperCube}, {49, Base::BlackHole}, {48, std::nullopt}, {30, Base::MysticBomb},
                        {-1, std::nullopt}};
  for (const Step& step : steps) EXPECT_EQ(timings->GetBoostToSpawn(step.timeLeft), step.due) << step.timeLeft;
  // Negative seconds (bonus time) still reach due times of 0 and below.
  auto bonus = Load(R"({"10000": {"bomb": [0, -2]}})", {BoostType::MysticBomb()});
  EXPECT_EQ(bonus->GetBoostToSpawn(1), std::nullopt);
  EXPECT_EQ(bonus->GetBoostToSpawn(0), Base::MysticBomb);
  EXPECT_EQ(bonus->GetBoostToSpawn(-1), std::nullopt);
  EXPECT_EQ(bonus->GetBoostToSpawn(-2), Base::MysticBomb);
}

// A time bonus alone makes the scenario 01000, which the table lacks: the spawn lookup throws,
// while the list lookup just gives an empty list.
TEST_F(Timings, MissingScenarioFailsEachLookupAndMissingListsAreEmpty) {
  auto timings = Load(R"({"00000": {"lucky": [20]}})", {BoostType::TimeBonus()});
  EXPECT_THROW(timings->GetBoostToSpawn(30), engine::KeyNotFoundException);
  EXPECT_TRUE(timings->GetSpawnTimings(BoostType::Lucky()).empty());
  auto plain = Load(R"({"00000": {"lucky": [20, 12]}})", {});
  EXPECT_EQ(plain->GetSpawnTimings(BoostType::Lucky()), (std::vector<int>{20, 12}));
  EXPECT_TRUE(plain->GetSpawnTimings(BoostType::MysticBomb()).empty());
  // The lucky times 20 and 12 have passed by second 10, yet nothing is due, because the spawn scan
  // leaves the lucky gem out.
  EXPECT_EQ(plain->GetBoostToSpawn(10), std::nullopt);
}

// The round has no boosts, so its scenario is 00000, yet faults under 10000 still fail the load:
// entries are checked whether or not the round uses them. A wrong value type, text that is no JSON
// object and an unknown kind name each have their own error type.
TEST_F(Timings, BadFilesFailTheLoadWithTheirErrors) {
  EXPECT_THROW(Load(R"({"10000": [1]})", {}), engine::InvalidCastException);
  EXPECT_THROW(Load(R"({"10000": {"bomb": 5}})", {}), engine::InvalidCastException);
  EXPECT_THROW(Load(R"({"10000": {"bomb": [1, "x"]}})", {}), engine::InvalidCastException);
  EXPECT_THROW(Load(R"([1, 2])", {}), engine::FormatException);
  EXPECT_THROW(Load("{", {}), engine::FormatException);
  try {
    Load(R"({"10000": {"bomb": [1], "rocket": [2]}})", {});
    FAIL() << "an unknown kind name loads";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "str");
  }
}

}  // namespace
