/*
 * Checks the derived totals of the round record on small hand-set counters and at the 32-bit
 * limit.
 */
#include "round/handover/ingame_statistics_model.h"

#include <gtest/gtest.h>

#include <limits>

TEST(IngameStatisticsModel, derived_counts_sum_their_parts_and_count_each_boost_kind_once) {
  IngameStatisticsModel model;
  EXPECT_EQ(model.TotalGemsRemoved(), 0);
  model.GemsRemoved = {{EntityColor::Blue, 10}, {EntityColor::Red, 5}, {EntityColor::Yellow, 0}};
  model.BaseExperience = 300;
  model.GainedBonusExperience = 20;
  model.BombsDissolved = 4;
  // Four bombs and one time bonus are two kinds, hence the 2 expected below.
  model.TimeDissolved = 1;
  model.LuckyGemsDissolved = 3;  // lucky gems are no boost kind here
  model.MagicDiamondsDissolved = 2;
  // With the 2 magic diamonds this makes 3; the kinds left unset add zero.
  model.GoldDamondsDissolved = 1;
  model.LaserDiamondsDissolvedGemCount = 12;
  EXPECT_EQ(model.TotalGemsRemoved(), 15);
  EXPECT_EQ(model.TotalExperience(), 320);
  EXPECT_EQ(model.GetUniqueBoostsUsedCount(), 2);
  EXPECT_EQ(model.GetDissolvedDiamonds(), 3);
  EXPECT_EQ(model.GetDissolvedGemCountByDiamonds(), 12);
}

TEST(IngameStatisticsModel, totals_saturate_instead_of_overflowing) {
  IngameStatisticsModel model;
  constexpr auto max = std::numeric_limits<std::int32_t>::max();
  model.GemsRemoved = {{EntityColor::Blue, max}, {EntityColor::Red, max}};
  model.BaseExperience = max;
  model.GainedBonusExperience = max;
  EXPECT_EQ(model.TotalGemsRemoved(), max);
  // Experience is returned in 64 bits and not clamped, so the full 4294967294 comes back.
  EXPECT_EQ(model.TotalExperience(), 2 * std::int64_t{max});
}
