/*
 * Pins the JSON and analytics forms of the reward and purchase records. Text is read into a
 * record, checked member by member and, for RewardsDelta, written back, so a renamed key or a
 * changed member order shows up as a failed comparison. The other RewardsDelta cases cover merging
 * two deltas and choosing the unlimited duration. Gift types go through their wire names in both
 * directions.
 */
#include "shell/neighbours/rewards_delta.h"

#include <gtest/gtest.h>

#include "economy/records/gift_type.h"
#include "economy/records/purchase_game_states.h"
#include "foundation/json/json.h"

namespace {

using Dictionary = std::vector<std::pair<std::string, std::int32_t>>;

TEST(RewardsDeltaTest, only_members_with_a_value_are_written_under_their_wire_names) {
  RewardsDelta coins;
  coins.CoinsDelta = 50;
  EXPECT_EQ(JSON::Serialize(coins), R"({"coins":50})");
  RewardsDelta all;
  all.LivesDelta = 1;
  all.UnlimitedSecondsTime = 2;
  all.UnlimitedSecondsColor = 3;
  EXPECT_EQ(JSON::Serialize(all), R"({"lives":1,"unlimited_times":2,"unlimited_colors":3})");
  // With no member set the result is an empty object, not a row of zeros.
  EXPECT_EQ(JSON::Serialize(RewardsDelta()), "{}");
}

TEST(RewardsDeltaTest, alternative_names_set_the_same_member_and_the_last_in_the_text_wins) {
  // Two members appear twice here under different names: 1 then 4 for the bomb, 7 then 8 for the
  // super cube.
  auto d = JSON::Deserialize<RewardsDelta>(R"({"heart": 2, "coin": 5, "bomb": 1, "BOOST_DATA_BOMB": 4,
      "black_hole": 6, "sort": 7, "super_cube": 8})");
  EXPECT_EQ(d.LivesDelta, 2);
  EXPECT_EQ(d.CoinsDelta, 5);
  EXPECT_EQ(d.BombBoostsDelta, 4);
  EXPECT_EQ(d.BlackHoleBoostsDelta, 6);
  EXPECT_EQ(d.SuperCubeBoostsDelta, 8);
  // Several names can be read for a member but one is written: "heart" comes back as "lives" and
  // "black_hole" as "hole".
  EXPECT_EQ(JSON::Serialize(d), R"({"lives":2,"coins":5,"bomb":4,"hole":6,"sort":8})");
}

TEST(RewardsDeltaTest, add_nullables_adds_only_what_the_other_has) {
  RewardsDelta gold;
  gold.GoldDelta = 10;
  RewardsDelta coins;
  coins.CoinsDelta = 5;
  // The merge fills the empty gold with 10 and leaves coins at 5, since the other side has none.
  coins.AddNullables(gold);
  EXPECT_EQ(coins.CoinsDelta, 5);
  EXPECT_EQ(coins.GoldDelta, 10);
  RewardsDelta minus;
  minus.GoldDelta = -3;
  minus.AddNullables(gold);
  EXPECT_EQ(minus.GoldDelta, 7);
  EXPECT_EQ(RewardsDelta::CopyOf(coins), coins);
  // Two empty sides stay empty rather than becoming 0, and a single present side passes through
  // unchanged. The sum stops at the 32-bit maximum instead of wrapping.
  EXPECT_EQ(RewardsDelta::AddNullables(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(RewardsDelta::AddNullables(4, std::nullopt), 4);
  EXPECT_EQ(RewardsDelta::AddNullables(std::numeric_limits<std::int32_t>::max(), 1),
            std::numeric_limits<std::int32_t>::max());
}

TEST(RewardsDeltaTest, unlimited_time_is_the_first_duration_in_member_order) {
  RewardsDelta d;
  EXPECT_EQ(d.GetUnlimitedTime(), 0);
  d.UnlimitedSecondsTime = 600;
  d.UnlimitedSecondsBomb = 300;
  // The bomb's 300 is returned although 600 was set earlier and is longer.
  EXPECT_EQ(d.GetUnlimitedTime(), 300);
}

TEST(RewardsDeltaTest, the_analytics_dictionary_uses_its_own_two_unlimited_keys) {
  RewardsDelta d;
  d.UnlimitedSecondsColor = 60;
  EXPECT_EQ(d.ToDictionary(), (Dictionary{{"unlimited_color", 60}}));
  d.UnlimitedSecondsTime = 5;
  d.GoldDelta = 1;
  // The comparison is order-sensitive, so gold, time, color is part of the expected result. The
  // key "unlimited_color" differs from the "unlimited_colors" of the JSON.
  EXPECT_EQ(d.ToDictionary(), (Dictionary{{"gold", 1}, {"unlimited_time", 5}, {"unlimited_color", 60}}));
}

TEST(PurchaseGameStateTest, members_read_by_wire_name_and_missing_ones_stay_zero) {
  auto boost = JSON::Deserialize<BuyBoostGameState>(R"({"bomb_boosts": 3, "sort_boosts": 2, "coins": 90})");
  EXPECT_EQ(boost.Bombs, 3);
  EXPECT_EQ(boost.SuperCubes, 2);
  EXPECT_EQ(boost.Coins, 90);
  EXPECT_EQ(boost.Time, 0);
  auto life = JSON::Deserialize<BuyLifeGameState>(R"({"lifes": 5, "gold": 7})");
  EXPECT_EQ(life.Lifes, 5);
  EXPECT_EQ(life.Gold, 7);
}

TEST(GiftTypeTest, wire_names_round_trip_and_there_is_no_black_hole_gift) {
  // The bound 6 is written out, so a gift type numbered higher needs it raised to be covered.
  for (int i = 0; i <= 6; ++i) {
    GiftType parsed{};
    ASSERT_TRUE(GiftTypes::TryParse(GiftTypes::WireName(static_cast<GiftType>(i)), parsed));
    EXPECT_EQ(static_cast<int>(parsed), i);
  }
  GiftType unused{};
  EXPECT_FALSE(GiftTypes::TryParse("hole", unused));
  EXPECT_STREQ(GiftTypes::WireName(GiftType::Life), "lives");
}

}  // namespace
