/*
 * Pins the experience and reward numbers at the edges of the formula ranges, where a changed
 * comparison or constant shows first. The plain tests call static functions directly, while the
 * fixture tests use a calculator injected with a fake player and event set, whose fields they
 * change between calls. Such changes last until the test ends, so later expectations build on
 * earlier settings.
 */
#include "economy/experience/experience_calculator.h"

#include <gtest/gtest.h>

#include <set>

#include "economy/experience/round_calculators.h"
#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/testing/fake_main_player.h"

namespace {

// An event is active exactly when its type is in the set, so a test switches events by assigning
// it.
struct SetEvents : IRegularEventsModel {
  std::set<RegularEventType> active;
  void Initialize() override {}
  bool IsEventActive(RegularEventType type) const override { return active.count(type) > 0; }
};

// A player whose double-experience time and counts the test sets.
struct CountingPlayer : FakeMainPlayer {
  bool doubleXp = false;
  // Beyond the 0 to 7 of the first games' table, so rounds go by gems unless a test lowers it.
  std::int32_t games = 10;
  std::int32_t rounds = 0;
  std::optional<UtcTime> DoubleXpEndDateTime() override {
    if (!doubleXp) return std::nullopt;
    // The value itself does not matter, since the multiplier only asks whether an end time exists.
    return UtcTime{};
  }
  std::int32_t GamesCount() const override { return games; }
  std::int32_t RoundsPlayedThisLevel() const override { return rounds; }
};

struct ExperienceTest : ::testing::Test {
  Injection::Injector injector;
  std::shared_ptr<CountingPlayer> player = std::make_shared<CountingPlayer>();
  std::shared_ptr<SetEvents> events = std::make_shared<SetEvents>();
  ExperienceCalculator calculator;

  // Injection fills the calculator's private player and events pointers. No override table is
  // loaded yet; a test that needs one loads it.
  ExperienceTest() {
    injector.Bind<IMainPlayer>(player);
    injector.Bind<IRegularEventsModel>(events);
    injector.Inject(calculator);
  }
};

TEST(ExperienceThresholds, every_published_threshold_holds) {
  // Pairs such as 98 and 99 or 150 and 151 sit on both sides of a formula change, so a slip in a
  // range limit or a start value shows.
  const std::pair<int, std::int64_t> cases[] = {
      {1, 0},          {2, 200},        {3, 450},        {4, 810},        {10, 5535},      {11, 6585},
      {50, 164535},    {51, 171585},    {70, 362535},    {71, 375585},    {80, 513285},    {81, 530835},
      {89, 698235},    {90, 722535},    {98, 954735},    {99, 988485},    {100, 1022741},  {150, 3584698},
      {151, 3659698},  {9999, 742259698}};
  for (auto [level, xp] : cases) EXPECT_EQ(ExperienceCalculator::CalculateXpNeededForLevel(level), xp) << level;
}

TEST(ExperienceThresholds, thresholds_rise_strictly_through_the_single_precision_range) {
  // GetLevelForXp stops at the first threshold out of reach, so a dip from float rounding would
  // give wrong levels. Going to 160 carries the check past the joint at 150.
  for (int level = 2; level <= 160; ++level)
    EXPECT_LT(ExperienceCalculator::CalculateXpNeededForLevel(level - 1),
              ExperienceCalculator::CalculateXpNeededForLevel(level))
        << level;
}

TEST(ExperienceThresholds, level_of_a_total_at_the_boundaries_and_capped_at_the_maximum) {
  // Totals one below and exactly at a threshold tell <= from <, and the largest 64-bit total must
  // stop at the cap.
  const std::pair<std::int64_t, int> cases[] = {
      {0, 1}, {199, 1}, {200, 2}, {954734, 97}, {954735, 98}, {742259698, 9999},
      {std::numeric_limits<std::int64_t>::max(), 9999}, {-5, 1}};
  for (auto [xp, level] : cases) EXPECT_EQ(ExperienceCalculator::GetLevelForXp(xp), level) << xp;
}

TEST(ExperienceThresholds, progress_is_the_share_of_the_way_to_the_next_level) {
  EXPECT_FLOAT_EQ(ExperienceCalculator::LevelProgress(325), 0.5f);
  EXPECT_FLOAT_EQ(ExperienceCalculator::LevelProgress(200), 0.0f);
}

TEST(ExperienceTables, experience_by_gems_removed_at_each_boundary) {
  const std::pair<int, int> cases[] = {{-3, 0},    {0, 0},     {1, 50},    {49, 50},   {50, 75},  {99, 75},
                                       {100, 90},  {149, 90},  {150, 100}, {499, 160}, {500, 170}, {599, 170},
                                       {600, 180}, {699, 180}, {700, 185}, {999, 195}, {1000, 200}, {50000, 200}};
  for (auto [gems, xp] : cases) EXPECT_EQ(ExperienceCalculator::CalculateXpWithXpByGemAmount(gems), xp) << gems;
}

TEST(ExperienceTables, first_games_table_and_its_range_error) {
  const int expected[] = {230, 160, 160, 170, 180, 180, 190, 200};
  for (int games = 0; games < 8; ++games) EXPECT_EQ(ExperienceCalculator::GetXpForInitialGames(games), expected[games]);
  // Caught by hand rather than with EXPECT_THROW, so that the message and the parameter name can
  // both be checked; FAIL ends the test if nothing is thrown.
  try {
    ExperienceCalculator::GetXpForInitialGames(-1);
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "invalid round value to calculate XP: -1");
    EXPECT_EQ(e.ParamName(), "round");
  }
}

TEST(ExperienceTables, balancing_experience_of_high_levels) {
  // Levels 98 and 99 both give 240: 110 + 13 * 10 from one formula, 240 + 8 * 0 from the next.
  const std::pair<int, int> cases[] = {{74, 0},   {75, 10},   {80, 45},  {81, 50},   {87, 104}, {88, 110},
                                       {98, 240}, {99, 240},  {130, 488}, {131, 500}, {149, 698}, {150, 750}};
  for (auto [level, xp] : cases) EXPECT_EQ(ExperienceCalculator::GetExtraBalancingXp(level), xp) << level;
}

TEST_F(ExperienceTest, multiplier_takes_the_first_rule_that_holds) {
  struct Case {
    std::set<RegularEventType> events;
    bool doubleXp;
    int multiplier;
  };
  const Case cases[] = {{{RegularEventType::TripleXp, RegularEventType::DoubleXp}, true, 6},
                        {{RegularEventType::DoubleXp}, true, 4},
                        {{RegularEventType::TripleXp, RegularEventType::DoubleXp}, false, 3},
                        {{RegularEventType::DoubleXp}, false, 2},
                        {{}, true, 2},
                        {{}, false, 1}};
  for (const auto& c : cases) {
    events->active = c.events;
    player->doubleXp = c.doubleXp;
    EXPECT_EQ(ExperienceCalculator::GetXpMultiplier(*events, *player), c.multiplier);
  }
}

TEST_F(ExperienceTest, early_games_give_their_table_value_times_the_multiplier_whatever_the_gems) {
  player->games = 3;
  EXPECT_EQ(calculator.CalculateXp(0), 170);
  EXPECT_EQ(calculator.CalculateXp(5000), 170);
  player->doubleXp = true;
  events->active = {RegularEventType::TripleXp};
  // 170 * 6, from the triple event and double time together. Both stay on below, where 8 games
  // switch to gems and 150 gems give 100 * 6 = 600.
  EXPECT_EQ(calculator.CalculateXp(5000), 1020);
  player->games = 8;
  EXPECT_EQ(calculator.CalculateXp(150), 600);
}

TEST_F(ExperienceTest, an_overridden_level_takes_its_list_by_rounds_played_without_multiplier_or_bonus) {
  calculator.InitializeFromText(R"({"80": [11, 22, 33], "5": [7]})");
  player->level = 80;
  player->doubleXp = true;
  // Nine rounds run past the three amounts and repeat the last one; double time leaves the listed
  // amounts as they are.
  const std::pair<int, int> cases[] = {{0, 11}, {1, 22}, {2, 33}, {9, 33}};
  for (auto [rounds, xp] : cases) {
    player->rounds = rounds;
    EXPECT_EQ(calculator.CalculateXp(700), xp) << rounds;
  }
  EXPECT_EQ(calculator.CalculateBonusXp(), 0);
  EXPECT_EQ(calculator.GetFakeExperienceToShow(700), 370);  // 185 doubled
  player->level = 81;
  EXPECT_EQ(calculator.CalculateBonusXp(), 100);  // 50 doubled
  EXPECT_FALSE(calculator.GetFakeExperienceToShow(700).has_value());
}

TEST_F(ExperienceTest, malformed_override_tables_are_refused_and_the_shipped_one_loads) {
  // Each text breaks a different rule: no object at the top, a value that is no list, a key that
  // is no number, an empty list, an item that is no integer, and text that does not parse.
  for (const char* text : {"[1, 2]", "{\"3\": 5}", "{\"x\": [1]}", "{\"3\": []}", "{\"3\": [\"a\"]}", "not json"})
    EXPECT_THROW(calculator.InitializeFromText(text), engine::FormatException) << text;
  engine::TestWorld world;
  calculator.Initialize();
  EXPECT_FALSE(calculator.OverrideTable().empty());
  for (const auto& [level, list] : calculator.OverrideTable()) EXPECT_FALSE(list.empty()) << level;
}

TEST_F(ExperienceTest, a_missing_override_resource_fails_the_start_up) {
  engine::TestWorld world;
  // A missing resource raises InvalidOperationException, unlike the FormatException of a malformed
  // table.
  engine::Resources::SetRoot("/nonexistent-resources");
  EXPECT_THROW(calculator.Initialize(), engine::InvalidOperationException);
}

TEST(RoundCalculators, coins_of_a_round_at_the_formula_boundaries) {
  // The average of 50000 lies below the floor of 100000, so the ratio is score / 100000 in each of
  // these cases.
  const std::pair<int, int> cases[] = {{0, 25},     {32000, 30},  {33000, 40},  {50000, 65},
                                       {80000, 100}, {500000, 145}, {9000000, 145}};
  for (auto [score, coins] : cases) EXPECT_EQ(CoinsCalculator::CalculateCoins(score, 50000), coins) << score;
  // A higher average stretches the scale.
  EXPECT_EQ(CoinsCalculator::CalculateCoins(100000, 200000), CoinsCalculator::CalculateCoins(50000, 0));
}

TEST(RoundCalculators, level_bonus_and_level_gold_tables) {
  const std::pair<int, float> bonus[] = {{1, 0.0f},  {2, 0.04f}, {7, 0.09f}, {8, 0.10f},
                                         {47, 0.29f}, {48, 0.30f}, {78, 0.40f}, {97, 0.44f}, {98, 0.45f}};
  for (auto [level, value] : bonus) EXPECT_FLOAT_EQ(BonusCalculator::CalculateBonusForLevel(level), value) << level;
  const std::pair<int, int> gold[] = {{3, 0}, {4, 1}, {19, 1}, {20, 2}, {49, 2}, {50, 3}, {75, 4}, {100, 5}};
  for (auto [level, value] : gold) EXPECT_EQ(GoldCalculator::CalculateGoldForLevel(level), value) << level;
  // The starting level is not paid: 3 to 5 adds levels 4 and 5, one gold each.
  EXPECT_EQ(GoldCalculator::CalculateGoldWon(3, 5), 2);
  EXPECT_EQ(GoldCalculator::CalculateGoldWon(49, 51), 6);
  EXPECT_EQ(GoldCalculator::CalculateGoldWon(5, 5), 0);
}

}  // namespace
