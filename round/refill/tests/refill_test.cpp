/*
 * Checks how gems fall and refill on a small board, and how new gems get their colours. The Refill
 * tests tap a group and step frames, reading moves and spawner queues along the way; the Waves
 * tests skip the falling and hand matrices of fresh gems straight to the colour assignment. Waves
 * also sets the elapsed time by hand, because a one-colour wave depends on a time slot having
 * passed, on the size of the wave and on no diamond having just dissolved.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>

#include "round/gems/testing/round_board.h"

// A balance with a fixed number of one-colour waves.
class WavesBalance : public IBalanceDataGenerator {
 public:
  WavesBalance(int min, int max) : min_(min), max_(max) {}
  BalanceData Process() const override {
    BalanceData data;
    data.ScoreForRemovedGem = 10;
    data.MinNumberOfBigGroupsFallingIn = min_;
    data.MaxNumberOfBigGroupsFallingIn = max_;
    return data;
  }

 private:
  int min_, max_;
};

namespace {

struct Refill : RoundBoard {
  TopTricklingFeature& Trickling() { return static_cast<TopTricklingFeature&>(*Injector::Get<TopTricklingSystem>()); }
  std::shared_ptr<WeightedColorAssignment> Colors() { return Injector::Get<WeightedColorAssignment>(); }
};

TEST_F(Refill, gems_above_a_removed_column_fall_in_one_move_and_new_gems_follow_from_row_eleven) {
  // Rows are written from the top, so the 3 stands at y 4 and the three 1s at y 1 to 3; once they
  // go, the 3 drops to y 1 and the 2 to y 2.
  Start({"2",
         "3",
         "1",
         "1",
         "1",
         "4"});
  const auto above = grid->GetItem(0, 4);  // the 3
  Tap(0, 2);
  Frame();  // removed at the end of the tap's frame; this frame the 3 and the 2 fall
  ASSERT_TRUE(above->move.active);
  EXPECT_EQ(above->move.target, IntVector2(0, 1));
  EXPECT_FLOAT_EQ(above->move.duration, TopTricklingFeature::DropDuration);  // the whole drop of 3 rows
  // The first new gem enters the top gem row from row 11 after its wait.
  const auto spawned = grid->GetItem(0, 5);
  ASSERT_TRUE(spawned && spawned.get() != above.get());
  EXPECT_TRUE(spawned->justSpawned);
  EXPECT_EQ(spawned->move.origin.y, 11.f);
  EXPECT_FLOAT_EQ(spawned->move.duration, TopTricklingFeature::SpawnDuration);
  EXPECT_FLOAT_EQ(spawned->move.delay, TopTricklingFeature::SpawningDelay + kFrame);
  // It then makes its first drop in the shorter time.
  for (int i = 0; i < 30 && (spawned->move.target.y == 5 || !spawned->move.active); ++i) Frame();
  // With the column at 4, 3, 2 from the bottom, y 3 is the lowest gap left.
  EXPECT_EQ(spawned->move.target, IntVector2(0, 3));
  EXPECT_FLOAT_EQ(spawned->move.duration, TopTricklingFeature::FirstDropDuration);
  Settle();
  EXPECT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Rows()[5], "4");
  EXPECT_EQ(Rows()[4], "3");
  EXPECT_EQ(Rows()[3], "2");
}

TEST_F(Refill, the_whole_wave_is_coloured_when_it_begins_and_waits_in_the_spawner_queue) {
  // Weights follow the digit order: index 0 is the 1 for red and index 2 the 3 for blue.
  weights = {1, 0, 1, 0, 0};  // only red and blue fall in
  Start({"45",
         "11",
         "11",
         "23"});
  Tap(0, 1);
  Frame();
  // Four gems will spawn; three of them are predicted, coloured, in the queues.
  int queued = 0;
  for (int x = 0; x < 2; ++x) {
    const auto& spawner = grid->GetField(x, 4);
    ASSERT_TRUE(spawner && spawner->spawning);
    for (const auto& e : spawner->spawning->queue) {
      ++queued;
      EXPECT_FALSE(e->needsSmartAssignment);
      EXPECT_TRUE(e->color == EntityColor::Red || e->color == EntityColor::Blue);
    }
  }
  // Each column has two gaps: its first gem is placed at once and the second waits, so two columns
  // leave 2 in the queues.
  EXPECT_EQ(queued, 2);
  Settle();
  for (const std::string& row : {Rows()[0], Rows()[1]})
    for (char c : row) EXPECT_TRUE(c == '1' || c == '3') << row;
  EXPECT_EQ(Rows()[2], "45");
}

TEST(WeightedPick, picks_in_proportion_to_the_weights_and_a_largest_weight_always_wins) {
  std::vector<SpawningSet::Entry> entries(5);
  // The weights sum to 36, so 36000 draws should give about 10000 for a weight of 10 and 3000 for
  // a weight of 3, within 360.
  const std::array<int, 5> w{10, 10, 10, 3, 3};
  for (int i = 0; i < 5; ++i) {
    entries[static_cast<std::size_t>(i)].definition = "o";
    entries[static_cast<std::size_t>(i)].configuration = std::to_string(i + 1);
    entries[static_cast<std::size_t>(i)].weight = w[static_cast<std::size_t>(i)];
  }
  engine::Random::Shared().InitState(7);
  std::array<int, 5> counts{};
  constexpr int draws = 36000;
  for (int i = 0; i < draws; ++i)
    ++counts[static_cast<std::size_t>(WeightedColorAssignment::PickSpawningSetEntry(entries).configuration[0] - '1')];
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(counts[static_cast<std::size_t>(i)], draws * w[static_cast<std::size_t>(i)] / 36, draws / 100) << i;
  // Index 3 holds configuration "4", which must now win all 20 draws against the other weights'
  // total of 33.
  entries[3].weight = INT_MAX;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(WeightedColorAssignment::PickSpawningSetEntry(entries).configuration, "4");
  // Weights that would overflow a 32-bit sum still draw.
  for (auto& e : entries) e.weight = INT_MAX - 1;
  EXPECT_NO_THROW(WeightedColorAssignment::PickSpawningSetEntry(entries));
  for (auto& e : entries) e.weight = 0;
  EXPECT_THROW(WeightedColorAssignment::PickSpawningSetEntry(entries), engine::InvalidOperationException);
  EXPECT_THROW(WeightedColorAssignment::PickSpawningSetEntry({}), engine::InvalidOperationException);
}

struct Waves : RoundBoard {
  std::shared_ptr<WeightedColorAssignment> colors;
  std::shared_ptr<Pool> pool;
  // Min and max are equal, which fixes the number of slots. The balance is replaced after Start,
  // so OnLevelInitialized has to be called by hand to draw the slots from it.
  void StartWith(int slots) {
    Start({"12", "34"});
    Injector::Get<LevelConfigModel>()->BalanceData = std::make_shared<WavesBalance>(slots, slots);
    colors = Injector::Get<WeightedColorAssignment>();
    pool = Injector::Get<Pool>();
    colors->OnLevelInitialized();
  }
  // A wave of n new gems; answers the colours it got.
  std::set<EntityColor> Wave(int n) {
    EntityMatrix items(n, 1);
    for (int i = 0; i < n; ++i) {
      auto e = pool->CreateEntity(false);
      e->needsSmartAssignment = true;
      items(i, 0) = e;
    }
    colors->Assign(items);
    std::set<EntityColor> seen;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(items(i, 0)->type, "Gem");
      seen.insert(items(i, 0)->color);
    }
    return seen;
  }
  void PlayUntil(float elapsed) {
    auto& countdown = static_cast<TimeBasedObjectiveFeature&>(*Injector::Get<TimeBasedObjectiveSystem>());
    countdown.UpdateTimeInfo(elapsed);
  }
};

TEST_F(Waves, time_slots_fall_one_in_each_part_of_the_minute) {
  StartWith(4);
  ASSERT_EQ(colors->TimeSlots().size(), 4u);
  // Four slots split the 60 seconds into parts of 15: for k = 1 the slot lies between 15 and 30.
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_GE(colors->TimeSlots()[k].time, 15.f * static_cast<float>(k));
    EXPECT_LE(colors->TimeSlots()[k].time, 15.f * static_cast<float>(k + 1));
  }
  StartWith(0);
  EXPECT_TRUE(colors->TimeSlots().empty());
}

TEST_F(Waves, a_due_slot_makes_the_next_wave_of_eight_to_twenty_two_gems_one_colour) {
  StartWith(1);
  const float slot = colors->TimeSlots()[0].time;
  // Twelve gems would be a fitting size, so only the time holds the single colour back.
  PlayUntil(slot - 1.5f);
  EXPECT_GT(Wave(12).size(), 1u);  // not due yet
  EXPECT_FALSE(colors->RefillWithSameColorPending());
  PlayUntil(60.f);
  Wave(3);  // the slot is found due after this wave
  ASSERT_TRUE(colors->RefillWithSameColorPending());
  EXPECT_GT(Wave(5).size(), 1u);   // too small: stays pending
  EXPECT_GT(Wave(23).size(), 1u);  // too big: stays pending
  ASSERT_TRUE(colors->RefillWithSameColorPending());
  // Eight is the smallest size that qualifies; colouring this wave uses up the slot.
  EXPECT_EQ(Wave(8).size(), 1u);
  EXPECT_FALSE(colors->RefillWithSameColorPending());
  EXPECT_GT(Wave(12).size(), 1u);  // one slot, one wave
}

TEST_F(Waves, a_dissolved_diamond_blocks_the_one_colour_wave_for_the_next_wave_only) {
  StartWith(1);
  PlayUntil(60.f);
  Wave(2);
  ASSERT_TRUE(colors->RefillWithSameColorPending());
  // The block costs one wave, not the slot: the first 20 gems come mixed, the next 20 in one
  // colour.
  colors->OnDiamondDissolved();
  EXPECT_GT(Wave(20).size(), 1u);
  EXPECT_EQ(Wave(20).size(), 1u);
}

TEST_F(Waves, a_configuration_that_is_no_colour_number_keeps_the_gem_and_is_reported_once) {
  StartWith(0);
  Injector::Get<Round>()->currentLevel->spawningSets[0]->entries[0].configuration = "x";
  // Leaves the broken entry as the only one that can be drawn, so both gems meet it and the single
  // error shows that repeats are not logged.
  for (auto& e : Injector::Get<Round>()->currentLevel->spawningSets[0]->entries) e.weight = 0;
  Injector::Get<Round>()->currentLevel->spawningSets[0]->entries[0].weight = 1;
  EntityMatrix items(2, 1);
  for (int i = 0; i < 2; ++i) {
    auto e = pool->CreateEntity(false);
    e->type = "Gem";
    e->color = EntityColor::Red;
    e->needsSmartAssignment = true;
    items(i, 0) = e;
  }
  world.log().Clear();
  colors->Assign(items);
  EXPECT_EQ(items(0, 0)->color, EntityColor::Red);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
}

}  // namespace
