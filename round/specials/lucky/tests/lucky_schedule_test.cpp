#include "round/specials/lucky/lucky_schedule.h"

#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "engine/runtime/log_capture.h"
#include "round/specials/lucky/special_boosts_run_state.h"

namespace {

using Round = LuckySchedule::Round;

struct LuckyScheduleTest : ::testing::Test {
  LuckyScheduleTest() {
    SpecialBoostsRunState::ResetForTests();
    engine::Random::Shared().InitState(3);
  }
  static int Index() { return SpecialBoostsRunState::Instance().luckyBoostProbabilityIndex; }
  static Round Available() {
    Round round;
    round.available = true;
    return round;
  }
};

// Rounds in one process: an unavailable round never moves the index; an available round
// without a first gem raises it, up to 6, where the first gem comes every time.
TEST_F(LuckyScheduleTest, the_chance_index_climbs_over_rounds_without_a_gem_and_stops_at_certainty) {
  for (int i = 0; i < 3; ++i) {
    LuckySchedule unavailable;
    unavailable.Initialize(Round{}, {30, 20});
    EXPECT_FALSE(unavailable.IsActive());
  }
  EXPECT_EQ(Index(), 0);

  int granted = 0;
  int previous = 0;
  for (int round = 0; round < 40; ++round) {
    LuckySchedule schedule;
    schedule.Initialize(Available(), {30, 20});
    if (schedule.LuckyGemsAvailable() > 0) {
      ++granted;
      EXPECT_EQ(Index(), previous) << "a granted gem leaves the index";
      EXPECT_TRUE(schedule.IsActive());
    } else {
      EXPECT_EQ(Index(), std::min(previous + 1, 6));
    }
    previous = Index();
  }
  EXPECT_EQ(Index(), 6);
  for (int round = 0; round < 10; ++round) {
    LuckySchedule schedule;
    schedule.Initialize(Available(), {30});
    EXPECT_GE(schedule.LuckyGemsAvailable(), 1);
  }
  EXPECT_GT(granted, 0);
}

TEST_F(LuckyScheduleTest, the_timed_event_grants_a_first_gem_with_boosts_and_a_second_with_three_kinds) {
  Round round = Available();
  round.moreLuckyEventActive = true;
  round.enabledBoostCount = 3;
  for (int i = 0; i < 20; ++i) {
    LuckySchedule schedule;
    schedule.Initialize(round, {40, 30, 20});
    EXPECT_EQ(schedule.LuckyGemsAvailable(), 2);
  }
  round.enabledBoostCount = 1;
  for (int i = 0; i < 20; ++i) {
    LuckySchedule schedule;
    schedule.Initialize(round, {40, 30, 20});
    EXPECT_GE(schedule.LuckyGemsAvailable(), 1);
  }
  EXPECT_EQ(Index(), 0);
}

// The draws: a float for the first gem unless forced, a float for the second unless forced
// (also when the event decides), an integer pick only with candidates.
TEST_F(LuckyScheduleTest, set_up_draws_from_the_shared_generator_in_its_fixed_order) {
  struct Case {
    const char* name;
    Round round;
    std::vector<int> candidates;
    int floats;  // draws before the pick
    bool pick;
  };
  Round forcedBoth = Available();
  forcedBoth.force1stLucky = forcedBoth.force2ndLucky = true;
  Round forcedFirst = Available();
  forcedFirst.force1stLucky = true;
  Round event = forcedFirst;
  event.moreLuckyEventActive = true;
  event.enabledBoostCount = 3;
  const Case cases[] = {
      {"both forced", forcedBoth, {30, 20}, 0, true},
      {"first forced", forcedFirst, {30, 20}, 1, true},
      {"event decides the second", event, {30, 20}, 1, true},
      {"no candidates in range", forcedBoth, {8, 51, 3}, 0, false},
  };
  for (const Case& c : cases) {
    engine::Random::Shared().InitState(17);
    engine::Random expected = engine::Random::Shared();
    for (int i = 0; i < c.floats; ++i) expected.Range(0.f, 10000.f);
    if (c.pick) expected.Range(0, 2);
    engine::LogCapture log;
    LuckySchedule schedule;
    schedule.Initialize(c.round, c.candidates);
    EXPECT_EQ(engine::Random::Shared().GetState(), expected.GetState()) << c.name;
    if (!c.pick) {
      EXPECT_FALSE(schedule.IsActive());
      EXPECT_EQ(log.Messages(engine::LogType::Warning),
                std::vector<std::string>{"No candidates for lucky gem spawn available!"});
    }
  }
}

TEST_F(LuckyScheduleTest, the_pick_pairs_the_drawn_second_with_the_farthest_in_list_order) {
  struct Case {
    std::vector<int> candidates;
    int drawn;
    std::array<int, 2> expected;
  };
  const Case cases[] = {
      {{45, 40, 30, 12}, 0, {45, 12}},
      {{45, 40, 30, 12}, 3, {45, 12}},
      {{45, 40, 30, 12}, 2, {30, 12}},   // 30: 12 is 18 away, 45 only 15
      {{40, 30, 20}, 1, {40, 30}},       // a tie: the first one wins
      {{25}, 0, {25, 25}},
  };
  for (const Case& c : cases) {
    for (int seed = 0;; ++seed) {  // a seed whose first pick is the wanted index
      engine::Random probe(seed);
      if (probe.Range(0, static_cast<int>(c.candidates.size())) != c.drawn) continue;
      engine::Random::Shared().InitState(seed);
      break;
    }
    EXPECT_EQ(LuckySchedule::PickLuckyTimings(c.candidates), c.expected) << c.drawn;
  }
}

// The lead starts at the appearance second + 4; the second appearance becomes the next at
// the first second below the first one, so it starts only when it lies 6 or more below.
TEST_F(LuckyScheduleTest, the_second_lead_starts_only_when_the_appearances_are_far_enough_apart) {
  struct Case {
    int first, second;
    std::vector<int> leads;
  };
  const Case cases[] = {{40, 34, {44, 38}}, {40, 35, {44}}, {25, 25, {29}}};
  for (const Case& c : cases) {
    Round round = Available();
    round.force1stLucky = round.force2ndLucky = true;
    LuckySchedule schedule;
    schedule.Initialize(round, c.first == c.second ? std::vector<int>{c.first} : std::vector<int>{c.first, c.second});
    ASSERT_EQ(schedule.NextAppearanceTime(), c.first);
    std::vector<int> leads;
    for (int t = 60; t >= 0; --t) {
      if (schedule.OnSecond(t)) leads.push_back(t);
      if (t == 44 && schedule.OnSecond(t)) leads.push_back(-t);  // the same second evaluated again
    }
    EXPECT_EQ(leads, c.leads) << c.first << " " << c.second;
  }
}

TEST_F(LuckyScheduleTest, held_back_seconds_follow_the_usable_count_and_the_last_use_ends_the_schedule) {
  Round round = Available();
  round.force1stLucky = true;
  round.force2ndLucky = true;
  LuckySchedule two;
  two.Initialize(round, {40, 20});
  EXPECT_TRUE(two.HasLuckyGemSpawnAtTime(40));
  EXPECT_TRUE(two.HasLuckyGemSpawnAtTime(20));
  two.ConsumeLuckyGem();
  EXPECT_TRUE(two.HasLuckyGemSpawnAtTime(40));
  EXPECT_FALSE(two.HasLuckyGemSpawnAtTime(20)) << "only one usable: the second second lets boosts through";
  EXPECT_TRUE(two.IsActive());
  two.ConsumeLuckyGem();
  EXPECT_FALSE(two.IsActive());
  EXPECT_FALSE(two.HasLuckyBoostsInQueue());
  EXPECT_FALSE(two.HasLuckyGemSpawnAtTime(40));
  EXPECT_FALSE(two.OnSecond(24));

  // One usable gem: both appearances come, using it switches the second off.
  round.force2ndLucky = false;
  engine::Random::Shared().InitState(1);
  for (int seed = 1; two.LuckyGemsAvailable() != 1; ++seed) {
    engine::Random::Shared().InitState(seed);
    two = LuckySchedule();
    two.Initialize(round, {40, 20});
  }
  EXPECT_FALSE(two.HasLuckyGemSpawnAtTime(20));
  EXPECT_TRUE(two.OnSecond(44));
  two.ConsumeLuckyGem();
  for (int t = 43; t >= 0; --t) EXPECT_FALSE(two.OnSecond(t));
}

}  // namespace
