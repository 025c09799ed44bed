/*
 * Checks the diamond meter at two levels. Plain tests call the gain formula, the configuration,
 * the kind table and the spawn order directly, while the fixture tests run a small board through
 * taps, frames and seconds and read the meter afterwards. Those tests set the diamonds, boosts and
 * configuration they need before Start, then usually add to the meter directly instead of playing
 * many groups. Expected numbers mostly follow from the default preset: a maximum of 100, 10 lost
 * per misclick and 0.9 per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "round/specials/boosts/tests/specials_board.h"
#include "round/specials/diamond_meter/tests/test_diamonds.h"

namespace {

class DiamondMeterTest : public SpecialsBoard {
 protected:
  void SetUp() override {
    // The base set-up goes first, and the test doubles are bound before a test calls Start.
    SpecialsBoard::SetUp();
    Injector::Bind<MagicDiamond, TestMagicDiamond>();
    Injector::Bind<PlasmaDiamond, TestPlasmaDiamond>();
    Injector::Bind<MysticBombBoost, NeutralBoost<MysticBombBoost>>();
    timings = R"({"00000": {}, "10000": {}})";
  }
  SpawnDiamondsSystemFeature& meter() {
    // The cast is unchecked, so the system bound here has to be the feature itself.
    return static_cast<SpawnDiamondsSystemFeature&>(*Injector::Get<SpawnDiamondsSystem>());
  }
  std::vector<std::shared_ptr<Entity>> Diamonds() {
    std::vector<std::shared_ptr<Entity>> found;
    // Searches the whole pool, so the result is in pool order, not board order.
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (SpawnDiamondsSystem::IsDiamondEntity(e)) found.push_back(e);
    return found;
  }
};

// The entities are blank because the gain depends only on how many there are.
GemGroup GroupOf(int size) {
  std::vector<std::shared_ptr<Entity>> items;
  for (int i = 0; i < size; ++i) items.push_back(std::make_shared<Entity>());
  return GemGroup(items);
}

TEST(DiamondMeterGain, FollowsTheGroupSizeClassesWithHalvesToEvenAndACapOfTwenty) {
  struct Row {
    int size;
    int normal, sort, gold;
  };
  // The sizes sit on both sides of the class limits: normal play gives 1 per gem at 3, 2 from 4 to
  // 7 and 3 from 8 on. In the gold column 5 gems give 8 and 15 give 26, which is 8.5 and 25.5 at
  // 1.7 with halves to even. Sizes 20 and 25 agree because of the cap.
  const Row rows[] = {{3, 3, 3, 3},    {4, 8, 6, 7},    {5, 10, 8, 8},   {6, 12, 10, 10}, {7, 14, 11, 12},
                      {8, 24, 13, 14}, {10, 30, 16, 17}, {15, 45, 24, 26}, {20, 60, 32, 34}, {25, 60, 32, 34}};
  for (const Row& row : rows) {
    const GemGroup group = GroupOf(row.size);
    using S = SpawnDiamondsSystemFeature;
    EXPECT_EQ(S::CalculateDiamondMeterIncreaseWithGroupSize(SpawnDiamondConfig::DefaultConfig(), group), row.normal)
        << row.size;
    // The grinding preset is held to the same column as the default one.
    EXPECT_EQ(S::CalculateDiamondMeterIncreaseWithGroupSize(SpawnDiamondConfig::GrindingModeConfig(), group),
              row.normal)
        << row.size;
    EXPECT_EQ(S::CalculateDiamondMeterIncreaseWithGroupSize(SpawnDiamondConfig::SortOrLuckyConfig(), group), row.sort)
        << row.size;
    EXPECT_EQ(S::CalculateDiamondMeterIncreaseWithGroupSize(SpawnDiamondConfig::GoldModeConfig(), group), row.gold)
        << row.size;
  }
}

TEST(DiamondMeterConfig, PercentageIsClampedWithTheRangeWarnings) {
  engine::TestWorld world;
  const SpawnDiamondConfig config = SpawnDiamondConfig::DefaultConfig();
  EXPECT_FLOAT_EQ(config.ValueToPercentage(25), 0.25f);
  EXPECT_FLOAT_EQ(config.ValueToPercentage(100), 1.f);
  // The maximum itself still counts as in range, so neither call above has logged a warning.
  EXPECT_TRUE(world.log().Messages(engine::LogType::Warning).empty());
  EXPECT_FLOAT_EQ(config.ValueToPercentage(130.5f), 1.f);
  EXPECT_FLOAT_EQ(config.ValueToPercentage(-2), 0.f);
  // Text and order are both fixed: one warning for each clamped value, naming the bound it
  // crossed.
  const std::vector<std::string> expected{"Value is out of range! Value(130.5) > Max(100)",
                                          "Value is out of range! Value(-2) < Min(0)"};
  EXPECT_EQ(world.log().Messages(engine::LogType::Warning), expected);
}

TEST(DiamondMeterConfig, TheLevelTextRoundTripsAndUnreadableTextPlaysTheDefault) {
  const SpawnDiamondConfig gold = SpawnDiamondConfig::GoldModeConfig();
  Level level;
  level.additionalConfig =
      std::map<std::string, std::string>{{Level::SpawnDiamondConfigurationKey, JSON::Serialize(gold)}};
  const SpawnDiamondConfig read = level.DiamondConfig();
  // These three values are the gold preset's own; the misclick loss of 5, for one, differs from
  // the default 10, so a silent fall back to the default would show.
  EXPECT_EQ(read.DecreaseAmountPerWrongClick, 5.f);
  EXPECT_EQ(read.DecreaseAmountPerTime, 0.f);
  EXPECT_EQ(read.MagicDiamondMultiplierBig, 1.7f);
  // The cases include a cut-off object, an array in place of an object and a word where a number
  // belongs.
  for (const char* bad : {"", "{", "[1]", R"({"MaxValue": "many"})"}) {
    level.additionalConfig = std::map<std::string, std::string>{{Level::SpawnDiamondConfigurationKey, bad}};
    EXPECT_EQ(level.DiamondConfig().MaxValue, 100) << bad;
    EXPECT_EQ(level.DiamondConfig().DecreaseAmountPerWrongClick, 10.f) << bad;
  }
}

TEST(DiamondMeterOrder, KindsMapToTheirBitsAndOtherNumbersFail) {
  EXPECT_EQ(SpawnDiamondsSystemFeature::DiamondTypeToIngameDiamondTypes(DiamondTypes::TripleFireDiamond),
            IngameDiamondTypes::TripleMagicDiamond);
  EXPECT_EQ(SpawnDiamondsSystemFeature::DiamondTypeToIngameDiamondTypes(DiamondTypes::FriendDiamond),
            IngameDiamondTypes::FriendsDiamond);
  // 7 and -1 are the nearest numbers on either side of the valid 0 to 6.
  EXPECT_THROW(SpawnDiamondsSystemFeature::DiamondTypeToIngameDiamondTypes(static_cast<DiamondTypes>(7)),
               engine::ArgumentOutOfRangeException);
  EXPECT_THROW(SpawnDiamondsSystemFeature::DiamondTypeToIngameDiamondTypes(static_cast<DiamondTypes>(-1)),
               engine::ArgumentOutOfRangeException);
}

TEST(DiamondMeterOrder, TheSpawnOrderLetsGoldTripleFireAndLoveBurstTakeOver) {
  using D = DiamondTypes;
  struct Case {
    std::vector<D> available;
    std::vector<D> order;
  };
  // The second case lists its kinds out of order to show that the result follows the fixed order.
  // The later ones show gold removing everything else, triple fire replacing magic and love burst
  // replacing plasma.
  const Case cases[] = {
      {{D::MagicDiamond, D::PlasmaDiamond}, {D::MagicDiamond, D::PlasmaDiamond}},
      {{D::PlasmaDiamond, D::LaserDiamond, D::MagicDiamond},
       {D::MagicDiamond, D::LaserDiamond, D::LaserDiamond, D::PlasmaDiamond}},
      {{D::LaserDiamond, D::GoldDiamond, D::PlasmaDiamond}, {D::GoldDiamond}},
      {{D::MagicDiamond, D::TripleFireDiamond}, {D::TripleFireDiamond, D::TripleFireDiamond}},
      {{D::PlasmaDiamond, D::LoveBurstDiamond}, {D::LoveBurstDiamond, D::LoveBurstDiamond}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // A fresh system for each case keeps the lists apart. No injection is needed, as filling the
    // order touches only the two public lists.
    SpawnDiamondsSystemFeature system;
    system.AvailableDiamonds = c.available;
    system.FillDiamondsSpawnOrder();
    EXPECT_EQ(system.DiamondSpawningList, c.order);
  }
}

TEST_F(DiamondMeterTest, ValidGroupsFillMisclicksDrainToZeroAndTimeDrainsOnlyWhilePlaying) {
  diamonds = IngameDiamondTypes::MagicDiamond;
  weights = {1, 0, 0, 0, 0};
  // Rows are written from the top down while y counts from the bottom, so the three reds at the
  // start of the first string are in row 2.
  Start({"1112", "3453", "2222"});
  Tap(0, 2);  // three reds
  EXPECT_EQ(meter().Meter(), 3.f);
  Tap(3, 1);  // a lone gem: a misclick
  // The misclick costs 10 but only 3 are there, so the meter stops at 0; the next tap shows that
  // it stays there.
  EXPECT_EQ(meter().Meter(), 0.f);
  Tap(3, 1);
  EXPECT_EQ(meter().Meter(), 0.f);
  meter().IncreaseDiamondMeterQuantityBy(50);
  const float start = meter().Meter();
  Seconds(2.f);
  // Two ticks of 0.9 take the 50 down to 48.2, and the three paused seconds that follow take
  // nothing more.
  EXPECT_FLOAT_EQ(meter().Meter(), start - 2 * 0.9f);
  flow()->SetPauseMode(true);
  Seconds(3.f);
  flow()->SetPauseMode(false);
  EXPECT_FLOAT_EQ(meter().Meter(), start - 2 * 0.9f);
  // Each spawned diamond adds to the drain.
  meter().IncreaseDiamondMeterQuantityBy(100);
  Frames(2);
  ASSERT_EQ(meter().SpawnedCount(), 1);
  const float afterSpawn = meter().Meter();
  Seconds(1.f);
  // One spawned diamond raises the loss per second from 0.9 to 1.2.
  EXPECT_FLOAT_EQ(meter().Meter(), afterSpawn - 1.2f);
}

TEST_F(DiamondMeterTest, AFullMeterSpawnsKeepingTheSurplusAndAnotherOnALaterFrame) {
  diamonds = IngameDiamondTypes::MagicDiamond;
  Start({"1234", "2341", "3412", "4123"});
  // Enough for two diamonds with 30 left over, so one frame leaves 130 and the next 30.
  meter().IncreaseDiamondMeterQuantityBy(230);
  Frame();
  ASSERT_EQ(Diamonds().size(), 1u);
  EXPECT_FLOAT_EQ(meter().Meter(), 130.f);
  EXPECT_EQ(Diamonds()[0]->type, "MagicDiamond");
  EXPECT_EQ(Diamonds()[0]->definition, "diaM");
  EXPECT_EQ(Diamonds()[0]->color, EntityColor::None);
  EXPECT_TRUE(Diamonds()[0]->trickling);
  // The diamond has to stand in the grid at its own target cell, not merely exist in the pool.
  EXPECT_EQ(grid->GetItem(Diamonds()[0]->move.target), Diamonds()[0]);
  Frame();
  EXPECT_EQ(Diamonds().size(), 2u);
  EXPECT_FLOAT_EQ(meter().Meter(), 30.f);
  EXPECT_EQ(meter().SpawnedCount(), 2);
  // A tapped diamond is counted while its effect runs.
  auto& active = static_cast<ActiveDiamondSystemFeature&>(*Injector::Get<ActiveDiamondSystem>());
  const auto diamond = Diamonds()[0];
  Tap(static_cast<int>(diamond->position.x), static_cast<int>(diamond->position.y));
  EXPECT_EQ(static_cast<TestMagicDiamond&>(*Injector::Get<MagicDiamond>()).taps, 1);
  // By this check no diamond effect is under way any more.
  EXPECT_FALSE(active.IsAnyDiamondActive());
}

TEST_F(DiamondMeterTest, DiamondsKeepTheirBorderDistanceAndAvoidBoostedGroups) {
  diamonds = IngameDiamondTypes::PlasmaDiamond;
  boosts = {BoostType::MysticBomb()};
  // Seven wide, eight visible rows: the plasma window is columns 2-4, rows 2-5.
  Start({"1234512", "2345123", "3451234", "4512345", "5123451", "1111234", "2345123", "3451234"});
  meter().UpdatePossibleSpawnPositions(2);
  // Three columns by four rows.
  ASSERT_EQ(meter().Candidates().size(), 12u);
  for (const auto& gem : meter().Candidates()) {
    EXPECT_GE(gem->move.target.x, 2);
    EXPECT_LE(gem->move.target.x, 4);
    EXPECT_GE(gem->move.target.y, 2);
    EXPECT_LE(gem->move.target.y, 5);
  }
  // The four reds of row 2 make a group; boosted, its gems leave the list.
  auto group = GroupAt(0, 2);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(handler().SpawnBoost(Injector::Get<MysticBombBoost>(), group));
  meter().UpdatePossibleSpawnPositions(2);
  // Only the reds in columns 2 and 3 were inside the window, so two of the twelve drop out; the
  // other two of the group were outside it already.
  EXPECT_EQ(meter().Candidates().size(), 10u);
  for (const auto& gem : meter().Candidates()) EXPECT_FALSE(group->Contains(gem));
}

TEST_F(DiamondMeterTest, WithNoCandidateTheMeterStaysFullAndRetries) {
  diamonds = IngameDiamondTypes::PlasmaDiamond;
  // On a width of four, a distance of two starts the columns at 2 and also ends them before 2, so
  // there is nothing to scan.
  Start({"1234", "2341", "3412"});  // too small for a distance of two
  meter().IncreaseDiamondMeterQuantityBy(100);
  Seconds(1.f);
  EXPECT_TRUE(Diamonds().empty());
  // Failed tries cost nothing; the missing 0.9 is one second of drain.
  EXPECT_FLOAT_EQ(meter().Meter(), 100.f - 0.9f);
}

TEST_F(DiamondMeterTest, WithoutKindsTheMeterOnlyFillsAndNeverSpawns) {
  Start({"1112", "3453", "2222"});
  EXPECT_FALSE(meter().IsAvailable());
  meter().IncreaseDiamondMeterQuantityBy(150);
  Seconds(2.f);
  EXPECT_TRUE(Diamonds().empty());
  // The drain needs an available kind just as spawning does, so the meter keeps its 150 even above
  // the maximum.
  EXPECT_FLOAT_EQ(meter().Meter(), 150.f);
}

TEST_F(DiamondMeterTest, TheLevelsMeterConfigurationIsTheRounds) {
  diamonds = IngameDiamondTypes::MagicDiamond;
  // Passed as text, so the level's own reading of its configuration is covered too.
  diamondConfig = JSON::Serialize(SpawnDiamondConfig::GoldModeConfig());
  Start({"1112", "3453", "2222"});
  EXPECT_EQ(meter().Config.DecreaseAmountPerWrongClick, 5.f);
  meter().IncreaseDiamondMeterQuantityBy(20);
  Seconds(2.f);
  // With no diamond spawned the per-spawn part is zero, and the preset's base drain is zero as
  // well.
  EXPECT_FLOAT_EQ(meter().Meter(), 20.f);  // the gold preset drains only per spawned diamond
}

// The spawn routine's waits are engine time: a full meter keeps retrying inside a pause
// and spawns there once a gem is free, while the drain stands still.
TEST_F(DiamondMeterTest, AFullMetersRetriesGoOnInsideAPause) {
  diamonds = IngameDiamondTypes::MagicDiamond;
  boosts = {BoostType::MysticBomb()};
  Start({"111", "222", "333"});
  auto bomb = Injector::Get<MysticBombBoost>();
  // Each row is one group of three, so three boosts cover all nine gems.
  for (int y = 0; y < 3; ++y) ASSERT_TRUE(handler().SpawnBoost(bomb, GroupAt(0, y)));  // no gem is free
  meter().IncreaseDiamondMeterQuantityBy(100);
  // Paused before any frame passes; a single drain tick would bring the meter below 100 and end
  // the retries.
  flow()->SetPauseMode(true);
  Seconds(1.f);
  EXPECT_TRUE(Diamonds().empty());
  boostSystem().RemoveAllSpawnedBoosts();
  // Slightly longer than the retry delay of 0.2, so at least one more try falls inside it.
  Seconds(0.25f);
  EXPECT_EQ(Diamonds().size(), 1u);
  // Exactly the maximum was paid, and the pause kept the drain from taking anything.
  EXPECT_FLOAT_EQ(meter().Meter(), 0.f);
  EXPECT_TRUE(flow()->Paused());
}

}  // namespace
