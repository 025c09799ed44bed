#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/runtime/log_capture.h"

#include "round/countdown/time_based_objective_feature.h"
#include "round/specials/lucky/lucky_boost_system_feature.h"
#include "round/specials/lucky/lucky_gem_boost_feature.h"
#include "round/specials/lucky/lucky_pattern_model.h"
#include "round/specials/lucky/tests/specials_board.h"

namespace {

class LuckyRound : public SpecialsBoard {
 protected:
  LuckyBoostSystemFeature& lucky() {
    return static_cast<LuckyBoostSystemFeature&>(*Injector::Get<LuckyBoostSystem>());
  }
  int Countdown() {
    return static_cast<TimeBasedObjectiveFeature&>(*Injector::Get<TimeBasedObjectiveSystem>()).Time().CountdownTimeInSeconds();
  }
  const SpawnItem* LuckyOnBoard() {
    for (const auto& [id, item] : boosts().SpawnedBoosts.entries())
      if (item->Boost && item->Boost->Type() == BoostType::Lucky()) return item.get();
    return nullptr;
  }
  std::shared_ptr<GemGroup> LuckyGroup() {
    for (const auto& [id, item] : boosts().SpawnedBoosts.entries())
      if (item->Boost && item->Boost->Type() == BoostType::Lucky())
        return Injector::Get<GemSystem>()->GemGroups.Contains(id) ? *Injector::Get<GemSystem>()->GemGroups.Find(id)
                                                                  : nullptr;
    return nullptr;
  }
  // The lucky second's lead as the round plays: frames until the frame shows.
  bool RunToLead(int limitSeconds = 60) {
    for (int i = 0; i < limitSeconds * 64; ++i) {
      if (lucky().PrologView()) return true;
      Frames(1);
    }
    return false;
  }
  struct Placed {
    BoostType boost;
    int second;  // the countdown when it was placed
  };
  // Plays on until the countdown shows `until`, noting every boost placed.
  std::vector<Placed> PlayTo(int until) {
    std::vector<Placed> placed;
    std::size_t seen = recorded->spawned.size();
    for (int i = 0; i < 70 * 64 && Countdown() > until; ++i) {
      Frames(1);
      for (; seen < recorded->spawned.size(); ++seen) placed.push_back({recorded->spawned[seen], Countdown()});
    }
    return placed;
  }
  static std::vector<int> SecondsOf(const std::vector<Placed>& placed, BoostType::BaseType kind) {
    std::vector<int> seconds;
    for (const Placed& p : placed)
      if (p.boost.Base() == kind) seconds.push_back(p.second);
    return seconds;
  }
  SpecialsRound Lucky(std::vector<std::string> rows) {
    SpecialsRound round;
    round.rows = std::move(rows);
    round.lucky = true;
    round.force1stLucky = true;
    round.force2ndLucky = true;
    return round;
  }
};

// The lead: the frame round the board 4 s ahead, then the gem on a valid group with its
// frame 0.8 s more, then the frame goes; the gem lives its 3.5 s and expires untapped.
TEST_F(LuckyRound, the_frame_leads_the_lucky_second_by_four_seconds_and_stays_while_the_gem_appears) {
  Start(Lucky(Columns(7, 8)));
  ASSERT_TRUE(lucky().IsActive());
  const int first = *lucky().Schedule().FirstPossibleLuckyTime();
  ASSERT_TRUE(RunToLead());
  EXPECT_EQ(Countdown(), first + 4);
  EXPECT_EQ(lucky().PrologView()->GlimmerFrameParticleSystemSize(), engine::Vector3(7.1f, 8.1f, 0.f));
  Seconds(3.9);
  EXPECT_FALSE(LuckyOnBoard());
  Seconds(0.2);
  ASSERT_TRUE(LuckyOnBoard());
  EXPECT_TRUE(lucky().PrologView());
  Seconds(0.8);
  EXPECT_FALSE(lucky().PrologView());
  Seconds(3.0);
  EXPECT_FALSE(LuckyOnBoard()) << "expired";
  EXPECT_EQ(lucky().SequencesStarted(), 1);
}

// Using it: every gem goes and is scored, the frame shakes, and the refill draws one of the
// pictures above the diamonds, which stay (both layouts).
TEST_F(LuckyRound, using_the_gem_clears_scores_and_refills_a_picture_above_the_kept_diamonds) {
  struct Case {
    LayoutSize layout;
    int width, rows;
  };
  for (const Case& c : {Case{LayoutSize::SevenByEight, 7, 8}, Case{LayoutSize::NineByTen, 10, 9}}) {
    SpecialsRound round = Lucky(Columns(c.width, c.rows));
    round.layout = c.layout;
    round.diamonds = IngameDiamondTypes::AllNormal;
    Start(round);
    SpawnDiamond(DiamondTypes::PlasmaDiamond, {2, 0});
    SpawnDiamond(DiamondTypes::MagicDiamond, {2, 3});
    Settle();
    lucky().StartLuckyFromEditor();
    Seconds(4.1);
    const auto group = LuckyGroup();
    ASSERT_TRUE(group);
    const int scoreBefore = Score();
    const int gems = c.width * c.rows - 2;
    engine::Random before = engine::Random::Shared();
    const int shape = before.Range(0, LuckyPatternModel::ShapeCount);
    Tap(group->Items[0]->gridPosition().x, group->Items[0]->gridPosition().y);
    EXPECT_EQ(Score() - scoreBefore, Points<BaseGemGroupCalculator>(gems));
    EXPECT_EQ(recorded->shakes, std::vector<float>{0.4f});
    EXPECT_EQ(lucky().LuckyGemsAvailable(), 1);
    Settle();
    Shot(c.layout == LayoutSize::SevenByEight ? "lucky_picture_refilled" : "lucky_picture_refilled_landscape");
    const auto picture = LuckyPatternModel::GetLevelLayoutForShapeAsColors(
        static_cast<LuckyPatternModel::ShapeName>(shape), c.layout);
    for (int x = 0; x < c.width; ++x) {
      const int diamondsBelow = x == 2 ? 2 : 0;
      for (int y = 0; y < c.rows; ++y) {
        const auto& item = grid->GetItem(x, y);
        ASSERT_TRUE(item);
        if (y < diamondsBelow) {
          EXPECT_TRUE(SpawnDiamondsSystem::IsDiamondEntity(item)) << x << "," << y;
        } else {
          EXPECT_EQ(item->color, picture(x, y)) << static_cast<int>(c.layout) << " " << x << "," << y;
        }
      }
    }
    TearDownRound();
  }
}

// A live boost on a group that the lucky pick falls on refuses the lucky gem; the frame
// still stays its 0.8 s. A second round in the same process finds the chance index moved on.
TEST_F(LuckyRound, a_refused_spawn_keeps_the_frame_and_brings_no_gem) {
  bool refused = false;
  for (int seed = 1; seed < 40 && !refused; ++seed) {
    SpecialsRound round = Lucky({"1112222", "3334444", "5551111", "2223333", "4445555", "1112222", "3334444", "5551112"});
    round.boosts = {BoostType::MysticBomb()};
    round.seed = seed;
    Start(round);
    lucky().StartLuckyFromEditor();
    Seconds(1.0);
    SpawnBoostAt(BoostType::BaseType::MysticBomb, {0, 7});
    Seconds(3.05);
    if (!LuckyOnBoard() && lucky().PrologView()) {
      refused = true;
      Seconds(0.7);
      EXPECT_TRUE(lucky().PrologView());
      Seconds(0.2);
      EXPECT_FALSE(lucky().PrologView());
    }
    TearDownRound();
  }
  EXPECT_TRUE(refused);
}

// A bomb due at a lucky second is dropped and its entry spent (nothing comes the second
// after); at the second appearance's second it is dropped only while two lucky gems are
// usable. The lucky gems come at their seconds, untapped, so the second one comes too.
TEST_F(LuckyRound, a_boost_due_at_a_lucky_second_is_dropped_and_its_time_consumed) {
  struct Case {
    bool twoUsable;
    std::vector<int> bombs;
  };
  for (const Case& c : {Case{false, {34, 20}}, Case{true, {20}}}) {
    SpecialsRound round = Lucky(Columns(7, 8));
    round.force2ndLucky = c.twoUsable;
    round.boosts = {BoostType::MysticBomb()};
    round.autoSpawn = true;
    round.timings = R"({"10000": {"bomb": [40, 34, 20], "lucky": [40, 34]}})";
    Start(round);
    ASSERT_EQ(lucky().Schedule().AppearancesList(), (std::array<int, 2>{40, 34}));
    ASSERT_EQ(lucky().LuckyGemsAvailable(), c.twoUsable ? 2 : 1);
    const auto placed = PlayTo(18);
    EXPECT_EQ(SecondsOf(placed, BoostType::BaseType::MysticBomb), c.bombs) << c.twoUsable;
    EXPECT_EQ(SecondsOf(placed, BoostType::BaseType::Lucky), (std::vector<int>{40, 34})) << c.twoUsable;
    TearDownRound();
  }
}

// Both appearances are scheduled; the second one's lead (four seconds ahead) can start only
// when it lies six or more seconds after the first, with one evaluation a second.
TEST_F(LuckyRound, a_second_appearance_comes_only_when_far_enough_apart) {
  struct Case {
    const char* lucky;
    int sequences;
  };
  for (const Case& c : {Case{"[40, 35]", 1}, Case{"[40, 34]", 2}, Case{"[30]", 1}}) {
    SpecialsRound round = Lucky(Columns(7, 8));
    round.timings = std::string(R"({"00000": {"lucky": )") + c.lucky + "}}";
    Start(round);
    PlayTo(20);
    EXPECT_EQ(lucky().SequencesStarted(), c.sequences) << c.lucky;
    TearDownRound();
  }
}

// Rounds in one process share the chance index: each available round without a first gem
// raises it (up to certainty), a granted round keeps it, an unavailable round or one whose
// lucky seconds all lie outside 9 to 50 (a warning, no gem) leaves it.
TEST_F(LuckyRound, the_lucky_schedule_runs_over_rounds_in_one_process) {
  auto& index = SpecialBoostsRunState::Instance().luckyBoostProbabilityIndex;
  int granted = 0;
  for (int r = 0; r < 9; ++r) {
    SpecialsRound round;
    round.rows = Columns(7, 8);
    round.lucky = r != 4;
    round.seed = 11 + r;
    if (r == 6) {
      round.force1stLucky = true;
      round.timings = R"({"00000": {"lucky": [60, 8, 3]}})";
    }
    const int before = index;
    engine::LogCapture log;
    Start(round);
    if (!round.lucky) {
      EXPECT_FALSE(lucky().IsActive());
      EXPECT_FALSE(boosts().GetBoostByBaseType(BoostType::BaseType::Lucky));
      EXPECT_EQ(index, before) << r;
    } else if (r == 6) {
      EXPECT_FALSE(lucky().IsActive());
      EXPECT_EQ(lucky().LuckyGemsAvailable(), 1);
      EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
      EXPECT_EQ(log.Messages(engine::LogType::Warning).at(0), "No candidates for lucky gem spawn available!");
      EXPECT_EQ(index, before) << r;
    } else if (lucky().IsActive()) {
      ++granted;
      EXPECT_GE(lucky().LuckyGemsAvailable(), 1);
      const auto& seconds = lucky().ListOfLuckyGemSpawnTimeCandidates();
      for (int at : *lucky().Schedule().AppearancesList())
        EXPECT_NE(std::find(seconds.begin(), seconds.end(), at), seconds.end()) << at;
      EXPECT_EQ(index, before) << "a granted round keeps the index";
    } else {
      EXPECT_LT(before, 6) << "at the last index the first gem always comes";
      EXPECT_EQ(index, before + 1) << r;
    }
    TearDownRound();
  }
  EXPECT_GE(granted, 1);
  EXPECT_GE(index, 1);
}

// With lucky gems unavailable the round never registers the lucky boost and never leads.
TEST_F(LuckyRound, an_unavailable_round_has_no_lucky_boost) {
  SpecialsRound round;
  round.rows = Columns(7, 8);
  Start(round);
  EXPECT_FALSE(lucky().IsAvailable());
  EXPECT_FALSE(boosts().GetBoostByBaseType(BoostType::BaseType::Lucky));
  Seconds(20);
  EXPECT_EQ(lucky().SequencesStarted(), 0);
  EXPECT_EQ(SpecialBoostsRunState::Instance().luckyBoostProbabilityIndex, 0);
}

}  // namespace
