/*
 * Pins down the wheel tables: loading and parsing, the choice of table by player level, the
 * weighted roll, the jackpots of both wheels, and the kind and value read from a delta. Rolls are
 * checked by replaying: a second generator with the same seed predicts the index each roll must
 * give. Tests that depend on the level set it on the fixture's player just before asking, because
 * the configuration follows the current level at each call.
 */
#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "meta/rewards/tests/rewards_fixture.h"

namespace {

using Rarity = SpinningWheelRewardRarity;

// A roll looks at rarities and weights alone, so the segments get empty deltas. The weights may
// leave out a rarity used by a segment, which is how the missing-weight case is built.
SpinningWheelRewards Table(std::vector<Rarity> segments, std::map<Rarity, float> weights) {
  SpinningWheelRewards table;
  for (auto rarity : segments) table.WheelRewards.emplace_back(rarity, RewardsDelta{});
  table.Propabilities = std::move(weights);
  return table;
}

struct WheelTest : ::testing::Test, RewardsFixture {};

TEST_F(WheelTest, the_shipped_tables_load_with_at_most_ten_segments_all_of_positive_weight) {
  // The wooden table checked here is the one for the fixture player's starting level, as no level
  // is set.
  for (auto* table : {&configuration->DiamondWheelRewards(), &configuration->GetRewards(WheelType::WoodenWheel)}) {
    ASSERT_FALSE(table->WheelRewards.empty());
    EXPECT_LE(table->WheelRewards.size(), 10u);
    for (const auto& segment : table->WheelRewards) {
      EXPECT_GT(table->GetProbabilityForRarity(segment.Rarity), 0.0f);
      // 0 would mean a segment without a reward, or one whose first present field holds 0.
      EXPECT_NE(segment.GetRewardValue(), 0);
    }
  }
  EXPECT_EQ(configuration->DiamondWheelRewardsJson(), "SpinningWheel/DiamondWheelRewards");
  EXPECT_EQ(configuration->WoodenWheelRewardsTutorialJson(), "SpinningWheel/WoodenWheelRewardsTutorial");
  // A rarity without a weight logs a warning, so this also covers the weights looked up above.
  for (const auto& w : world.log().Messages(engine::LogType::Warning)) ADD_FAILURE() << w;
}

TEST_F(WheelTest, the_wooden_wheel_leaves_its_tutorial_table_at_the_diamond_wheel_unlock_level) {
  player->level = 13;
  // Addresses are compared, not contents: the configuration hands out references to tables it
  // keeps, so the same level must give the same object again.
  const auto* tutorial = &configuration->GetRewards(WheelType::WoodenWheel);
  player->level = 14;
  const auto* regular = &configuration->GetRewards(WheelType::WoodenWheel);
  EXPECT_NE(tutorial, regular);
  // The delta lookup must follow the level too, and point into the table itself rather than to a
  // copy.
  EXPECT_EQ(&configuration->GetRewardsDelta(WheelType::WoodenWheel, 0), &regular->WheelRewards[0].RewardsDelta);
  player->level = 13;
  EXPECT_EQ(&configuration->GetRewards(WheelType::WoodenWheel), tutorial);

  try {
    // 7 is no wheel. FAIL leaves the test by returning, not by throwing, so the handler below sees
    // just the configuration's own exception.
    configuration->GetRewards(static_cast<WheelType>(7));
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "wheelType");
  }
}

TEST_F(WheelTest, tables_read_rarities_by_name_or_number_and_refuse_malformed_text) {
  SpinningWheelRewards table;
  // One text for what is accepted: a rarity as a name or as its number, no weight for Normal, and
  // an unknown key, which is ignored.
  ASSERT_TRUE(MetaSpinningWheelConfiguration::TryLoadingRewardsFromJsonString(
      R"({"rewards":[{"rarity":"High","rewards":{"coins":5}},{"rarity":0,"rewards":{"unlimited_bombs":60}}],
          "probabilities":{"Low":1.5,"High":3},"extra":1})",
      table));
  ASSERT_EQ(table.WheelRewards.size(), 2u);
  EXPECT_EQ(table.WheelRewards[0].Rarity, Rarity::High);
  EXPECT_EQ(table.WheelRewards[1].Rarity, Rarity::Low);
  EXPECT_EQ(table.WheelRewards[1].RewardsDelta.UnlimitedSecondsBomb, 60);
  EXPECT_FLOAT_EQ(table.GetProbabilityForRarity(Rarity::Low), 1.5f);

  for (const char* bad : {"", "not json", "[]", R"({"rewards":{}})", R"({"rewards":[{"rarity":"Epic"}]})",
                          R"({"rewards":[{"rarity":7}]})", R"({"probabilities":{"Low":"x"}})",
                          R"({"probabilities":{"Rare":1}})", R"({"rewards":[{"rarity":"Low","rewards":{"coins":"many"}}]})"}) {
    // Starts as a copy of the filled table, so the emptiness check proves that a refused text
    // clears what was there, leaving neither old nor half-read segments.
    SpinningWheelRewards result = table;
    EXPECT_FALSE(MetaSpinningWheelConfiguration::TryLoadingRewardsFromJsonString(bad, result)) << bad;
    EXPECT_TRUE(result.WheelRewards.empty() && result.Propabilities.empty()) << bad;
  }
  auto warnings = world.log().Messages(engine::LogType::Warning);
  // Nine refused texts, one warning each; the accepted text before them must log none.
  ASSERT_EQ(warnings.size(), 9u);
  // rfind with position 0 tests for a prefix; the rest of the message is left open.
  EXPECT_EQ(warnings[0].rfind("Rewards: Wrong json format found: ", 0), 0u) << warnings[0];

  // A missing file gives an empty table and a warning, not an exception.
  auto missing = MetaSpinningWheelConfiguration::LoadRewardsFromJsonFile("SpinningWheel/NoSuchWheel");
  EXPECT_TRUE(missing.WheelRewards.empty());
  EXPECT_EQ(world.log().Messages(engine::LogType::Warning).back(),
            "Could not load spinning wheel rewards from json file (SpinningWheel/NoSuchWheel).");
}

TEST_F(WheelTest, a_copied_segment_owns_its_delta) {
  SpinningWheelReward original(Rarity::Normal, {});
  original.RewardsDelta.CoinsDelta = 10;
  SpinningWheelReward copy = original;
  copy.RewardsDelta.CoinsDelta = 99;
  EXPECT_EQ(original.RewardsDelta.CoinsDelta, 10);
  EXPECT_EQ(copy.Rarity, Rarity::Normal);
}

TEST_F(WheelTest, the_roll_walks_the_weights_in_segment_order) {
  // Low 1, Normal 2, High 3 over [Low, High]: S = 4, [0, 1] gives 0 and (1, 4] gives 1.
  const auto table = Table({Rarity::Low, Rarity::High}, {{Rarity::Low, 1}, {Rarity::Normal, 2}, {Rarity::High, 3}});
  EXPECT_FLOAT_EQ(MetaSpinningWheelConfiguration::GetSumOfProbabilities(table), 4.0f);
  // Two generators with one seed: draws foretells what rolls will produce. They stay in step just
  // as long as a roll takes exactly one draw over the range 0 to the sum.
  engine::Random rolls(12345), draws(12345);
  int counts[2] = {0, 0};
  for (int i = 0; i < 2000; ++i) {
    const float r = draws.Range(0.0f, 4.0f);
    const int index = MetaSpinningWheelConfiguration::RollRewardIndex(table, rolls);
    // The weights in order are 1 and 3. A draw of 0.5 stays within the first; 2.5 passes it,
    // leaves 1.5, and lands in the second. A draw of exactly 1 still belongs to the first.
    ASSERT_EQ(index, r <= 1.0f ? 0 : 1) << r;
    ++counts[index];
  }
  // Low holds 1 of 4, so 500 of 2000 rolls are expected. The spread is about 19, which makes 80 a
  // wide margin, and the fixed seed gives the same count on each run.
  EXPECT_NEAR(counts[0], 500, 80);

  // The shared generator, seeded: the wheel's own roll draws from it.
  engine::Random::Shared().InitState(99);
  // Has the seed just given to the shared generator, so nothing may draw from that one before the
  // roll below.
  engine::Random replay(99);
  const auto& wooden = configuration->GetRewards(WheelType::WoodenWheel);
  const float sum = MetaSpinningWheelConfiguration::GetSumOfProbabilities(wooden);
  float r = replay.Range(0.0f, sum);
  int expected = 0;
  // The same walk written out: subtract each weight passed and go on while the rest exceeds the
  // current one. The strict comparison leaves a draw on the boundary with the earlier segment.
  while (r > wooden.GetProbabilityForRarity(wooden.WheelRewards[expected].Rarity))
    r -= wooden.GetProbabilityForRarity(wooden.WheelRewards[expected++].Rarity);
  EXPECT_EQ(configuration->RollRewardIndex(WheelType::WoodenWheel), expected);
}

TEST_F(WheelTest, rolls_at_the_edges_zero_weights_empty_tables_and_missing_rarities) {
  engine::Random random(1);
  // Everything weighs 0: r is 0 and the first segment wins although it weighs nothing.
  EXPECT_EQ(MetaSpinningWheelConfiguration::RollRewardIndex(Table({Rarity::Low, Rarity::High}, {{Rarity::Low, 0}, {Rarity::High, 0}}), random), 0);
  // An empty table gives -1, so a caller must check the index before using it.
  EXPECT_EQ(MetaSpinningWheelConfiguration::RollRewardIndex(SpinningWheelRewards{}, random), -1);
  // A rarity without a weight counts 0 with a warning instead of stopping the spin.
  const auto partial = Table({Rarity::Normal, Rarity::High}, {{Rarity::High, 2}});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(MetaSpinningWheelConfiguration::RollRewardIndex(partial, random), 1);
  EXPECT_FALSE(world.log().Messages(engine::LogType::Warning).empty());
}

TEST_F(WheelTest, wooden_jackpots_grow_by_the_hour_and_stop_at_29_hours) {
  // No jackpot won yet gives half an hour, after that one hour per jackpot won: 2 gives 7200 s,
  // and 29 gives 29 * 3600 = 104400 s. Later counts stay there, including 100, which lies past the
  // table's 32 entries.
  const std::pair<int, int> cases[] = {{0, 1800}, {1, 3600}, {2, 7200}, {29, 104400}, {31, 104400}, {100, 104400}};
  for (auto [won, seconds] : cases)
    EXPECT_EQ(configuration->GetJackpotDelta(won, WheelType::WoodenWheel).UnlimitedSecondsLife, seconds) << won;
  EXPECT_EQ(MetaSpinningWheelConfiguration::WoodJackpots().size(), 32u);
  // Equal addresses: the getter returns the table's own entry, and the table is the same object at
  // each call.
  EXPECT_EQ(&MetaSpinningWheelConfiguration::GetWoodJackpot(3), &MetaSpinningWheelConfiguration::WoodJackpots()[3]);
  try {
    configuration->GetJackpotDelta(0, static_cast<WheelType>(5));
    FAIL();
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "spinningWheelType");
    // The message must also show the refused number.
    EXPECT_NE(std::string(e.what()).find('5'), std::string::npos);
  }
}

TEST_F(WheelTest, diamond_jackpots_rotate_over_the_unlocked_boosts) {
  using D = RewardsDelta;
  struct Case {
    int level, won;
    // Names the duration field that must be set, so one loop can check different boosts.
    RewardsDelta::Amount D::*field;
    int seconds;
  };
  // With n boosts unlocked, the boost is number won % n and the hours are won / n + 1, up to 16.
  // At level 11 n is 4: 5 won gives boost 1, color, for 2 hours; 400 won gives boost 0, bomb, and
  // 101 hours cut to 16. At level 4 bomb is alone, so each win adds an hour.
  const Case cases[] = {
      {4, 0, &D::UnlimitedSecondsBomb, 3600},       {4, 1, &D::UnlimitedSecondsBomb, 7200},
      {4, 15, &D::UnlimitedSecondsBomb, 57600},     {4, 40, &D::UnlimitedSecondsBomb, 57600},
      {11, 1, &D::UnlimitedSecondsColor, 3600},     {11, 3, &D::UnlimitedSecondsSuperCube, 3600},
      {11, 5, &D::UnlimitedSecondsColor, 7200},     {11, 4, &D::UnlimitedSecondsBomb, 7200},
      {9, 2, &D::UnlimitedSecondsBlackHole, 3600},  {11, 400, &D::UnlimitedSecondsBomb, 57600},
  };
  for (const auto& c : cases) {
    player->level = c.level;
    const auto delta = configuration->GetJackpotDelta(c.won, WheelType::DiamondWheel);
    EXPECT_EQ(delta.*c.field, c.seconds) << c.level << " " << c.won;
    // Whichever boost is due, the delta's general duration must give the same seconds.
    EXPECT_EQ(delta.GetUnlimitedTime(), c.seconds);
  }
}

TEST_F(WheelTest, a_delta_names_its_kind_and_value_from_the_same_field_with_empowered_events) {
  SetEvents events;
  // The member's type is deduced, so the helper can set any amount field; the others stay absent.
  auto with = [](auto member, int v) {
    RewardsDelta d;
    d.*member = v;
    return d;
  };
  using D = RewardsDelta;
  struct Case {
    RewardsDelta delta;
    std::set<RegularEventType> active;
    RewardType type;
  };
  RewardsDelta both;  // gold wins over the later fields
  both.GoldDelta = 4;
  both.UnlimitedSecondsLife = 60;
  // Either hole event alone is enough for the enhanced kind, while an event for another boost
  // changes nothing: a hole boost during EmpoweredColor stays Hole.
  const Case cases[] = {
      {with(&D::ColorBoostsDelta, 2), {}, RewardType::Color},
      {with(&D::ColorBoostsDelta, 2), {RegularEventType::EmpoweredColor}, RewardType::EnhancedColor},
      {with(&D::BlackHoleBoostsDelta, 2), {RegularEventType::EmpoweredHoleSuperNova}, RewardType::EnhancedHole},
      {with(&D::BlackHoleBoostsDelta, 2), {RegularEventType::EmpoweredColor}, RewardType::Hole},
      {with(&D::SuperCubeBoostsDelta, 2), {RegularEventType::EmpoweredCube}, RewardType::EnhancedSort},
      {with(&D::UnlimitedSecondsSuperCube, 2), {}, RewardType::UnlimitedSort},
      {with(&D::WoodSpinDelta, 2), {}, RewardType::WoodSpin},
      {with(&D::DiamondSpinDelta, 2), {}, RewardType::DiamondSpin},
      {both, {}, RewardType::Gold},
      {RewardsDelta{}, {}, RewardType::None},
  };
  for (const auto& c : cases) {
    // Replaces the whole set, so no event carries over from the case before.
    events.active = c.active;
    SpinningWheelReward segment(Rarity::Low, c.delta);
    EXPECT_EQ(segment.GetRewardType(events), c.type);
    // The single-field deltas all hold 2, the mixed one gives its gold amount of 4, and the empty
    // one gives 0.
    EXPECT_EQ(segment.GetRewardValue(), c.type == RewardType::None ? 0 : c.type == RewardType::Gold ? 4 : 2);
  }
}

}  // namespace
