/*
 * Checks the statistics tracker and the mission report built on it, partly through real taps on a
 * board and partly through events raised directly. A recording missions manager stands in for the
 * application's and keeps each reported line in order. The helpers raise group events with gems
 * made on the spot, so sizes and colours can be chosen freely without arranging a board. The
 * report is triggered by raising the finish, quit or restart event.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "round/gems/testing/round_board.h"

// Records every mission report line.
struct RecordingMissions : IMissionsManager, MissionProgressTracker {
  bool unlocked = true;
  std::vector<std::pair<MissionType, int>> lines;
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return unlocked; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  // One object plays both manager and tracker, so the lines can be read from the object handed to
  // the feature.
  MissionProgressTracker& ProgressTracker() override { return *this; }
  void TrackProgress(MissionType type, int amount) override { lines.emplace_back(type, amount); }
  // Gives the first amount reported for a type. The -1 for a type that was never reported keeps it
  // apart from a reported 0.
  int Of(MissionType type) const {
    for (const auto& [t, a] : lines)
      if (t == type) return a;
    return -1;
  }
};

namespace {

struct Statistics : RoundBoard {
  IngameStatisticsTrackerFeature& Tracker() {
    return static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>());
  }
  const IngameStatisticsModel& Model() { return *Tracker().Model(); }
  std::shared_ptr<Entity> At(int x, int y) { return grid->GetItem(x, y); }
  // A valid group of that colour and size, as the default taker reports it.
  void Valid(EntityColor color, int size, int extra = 0) {
    // The size must be at least 1, because the first gem is passed as the clicked item. The extra
    // gems are always green and go in as the additional gems, not as part of the group.
    std::vector<std::shared_ptr<Entity>> gems;
    EntitySet around;
    for (int i = 0; i < size; ++i) {
      auto e = std::make_shared<Entity>();
      e->type = "Gem";
      e->color = color;
      gems.push_back(e);
    }
    for (int i = 0; i < extra; ++i) {
      auto e = std::make_shared<Entity>();
      e->type = "Gem";
      e->color = EntityColor::Green;
      around.Add(e);
    }
    events->ProcessValidGemGroup(gems[0], std::make_shared<GemGroup>(gems), around);
  }
  void Misclick() {
    auto e = std::make_shared<Entity>();
    e->type = "Gem";
    events->ProcessInvalidGemGroup(e, std::make_shared<GemGroup>(std::vector<std::shared_ptr<Entity>>{e}));
  }
};

// Follows the path from taps through the model to the mission lines. Exact totals depend on the
// refills, so the checks compare counters with each other instead of with fixed numbers.
TEST_F(Statistics, a_scripted_round_adds_up_and_its_mission_report_follows_the_model) {
  auto missions = std::make_shared<RecordingMissions>();
  weights = {1, 1, 1, 0, 0};  // three colours keep groups coming
  Start({"1112333",
         "3345121",
         "2221323",
         "4433112",
         "1212121",
         "3131313",
         "2121212",
         "1313131"});
  static_cast<IngameMissionProgressTrackerFeature&>(*Injector::Get<IngameMissionProgressTracker>())
      .SetMissionsManager(missions);
  // A misclick first...
  Tap(3, 7);
  EXPECT_TRUE(Model().MisplayDetected);
  // ...then random valid play until the board has been refilled many times.
  engine::Random::Shared().InitState(3);
  int taps = 0;
  // Two limits apply: 80 taps are enough, and 3000 frames end the loop even if the board offers
  // too few groups.
  for (int frame = 0; frame < 3000 && taps < 80; ++frame) {
    // Taps are made only on a board at rest; while gems move the loop just lets frames pass.
    if (Moving()) {
      Frame();
      continue;
    }
    const auto gems = Injector::Get<GemSystem>();
    // The group list is updated before it is read, so the tap goes to a gem of a group on the
    // current board.
    gems->UpdateGemGroupList(nullptr, nullptr);
    if (gems->GemGroups.Empty()) {
      Frame();
      continue;
    }
    const auto& first = gems->GemGroups.entries().front().second->Items.front();
    Tap(first->gridPosition().x, first->gridPosition().y);
    ++taps;
  }
  // Without a fair number of taps the comparisons below could hold on an almost empty model.
  ASSERT_GT(taps, 10);
  const IngameStatisticsModel& m = Model();
  EXPECT_EQ(m.Score, Injector::Get<ScoreSystem>()->Score());
  int groups = m.SmallGroupsDissolved + m.FiveGroupsDissolved + m.BigGroupsDissolved;
  // Fewer groups than taps is fine, since groups of 6 to 8 gems are in none of the three counters.
  EXPECT_LE(groups, taps);
  EXPECT_GT(m.TotalGemsRemoved(), 3 * groups - 1);
  events->GameHasFinished();
  EXPECT_EQ(missions->Of(MissionType::MissionExplodeGems), m.TotalGemsRemoved());
  EXPECT_EQ(missions->Of(MissionType::MissionExplodeGemsRed), IngameStatisticsTrackerFeature::GemsRemovedOf(m, EntityColor::Red));
  EXPECT_EQ(missions->Of(MissionType::MissionPlayNoMistake), 0);
  EXPECT_EQ(missions->Of(MissionType::MissionPlayRounds), 1);
  // One line for each TrackProgress call in the report, zero amounts included. Adding or removing
  // a mission changes this number, and the next two checks pin the first and last line.
  EXPECT_EQ(missions->lines.size(), 27u);
  EXPECT_EQ(missions->lines.front().first, MissionType::MissionExplodeGems);
  EXPECT_EQ(missions->lines.back().first, MissionType::MissionPlayRounds);
}

// The opening blue, red, yellow scores two overlapping pairs. After that a misclick and a diamond
// each separate a blue from the red that follows, so blue-red stays at 1.
TEST_F(Statistics, colour_sequences_count_only_their_pairs_in_order_and_breaks_reset_them) {
  Start({"12", "34"});
  Valid(EntityColor::Blue, 3);
  Valid(EntityColor::Red, 3);
  Valid(EntityColor::Yellow, 3);
  EXPECT_EQ(Model().GemsRemovedOrderedBlueRed, 1);
  EXPECT_EQ(Model().GemsRemovedOrderedRedYellow, 1);
  Valid(EntityColor::Blue, 3);
  Misclick();
  Valid(EntityColor::Red, 3);
  Valid(EntityColor::Blue, 3);
  events->DiamondDissolved(DiamondTypes::PlasmaDiamond, nullptr);
  // This red opens a new sequence after the diamond, and the yellow after it brings red-yellow to
  // 2.
  Valid(EntityColor::Red, 3);
  Valid(EntityColor::Yellow, 3);
  Valid(EntityColor::Red, 3);  // the reverse order counts nothing
  Valid(EntityColor::Green, 3);
  Valid(EntityColor::Yellow, 3);
  EXPECT_EQ(Model().GemsRemovedOrderedBlueRed, 1);
  EXPECT_EQ(Model().GemsRemovedOrderedRedYellow, 2);
  EXPECT_EQ(Model().GemsRemovedOrderedGreenYellow, 1);
  EXPECT_EQ(Model().GemsRemovedOrderedBlueYellow, 0);
  EXPECT_EQ(Model().PlasmaDiamondsDissolved, 1);
}

// Covers both sides of each size limit: 4 is small, 5 has its own counter, 6 and 8 count nowhere
// and 9 is big.
TEST_F(Statistics, group_sizes_count_the_ring_of_fire_mode_and_colours_get_each_gem) {
  Start({"12", "34"});
  Valid(EntityColor::Red, 4, 2);  // a group of six: neither small, five nor big
  EXPECT_EQ(Model().SmallGroupsDissolved + Model().FiveGroupsDissolved + Model().BigGroupsDissolved, 0);
  EXPECT_EQ(IngameStatisticsTrackerFeature::GemsRemovedOf(Model(), EntityColor::Red), 4);
  EXPECT_EQ(IngameStatisticsTrackerFeature::GemsRemovedOf(Model(), EntityColor::Green), 2);
  Valid(EntityColor::Red, 4);
  Valid(EntityColor::Red, 5);
  Valid(EntityColor::Red, 8);
  Valid(EntityColor::Red, 9);
  EXPECT_EQ(Model().SmallGroupsDissolved, 1);
  EXPECT_EQ(Model().FiveGroupsDissolved, 1);
  EXPECT_EQ(Model().BigGroupsDissolved, 1);
  // Red gets 4 + 4 + 5 + 8 + 9 = 30 and green the 2 extra gems, so groups without a size class are
  // still in the total.
  EXPECT_EQ(Model().TotalGemsRemoved(), 32);
  std::vector<EntityColor> colors;
  for (const auto& [color, count] : Model().GemsRemoved) colors.push_back(color);
  EXPECT_EQ(colors, (std::vector<EntityColor>{EntityColor::Blue, EntityColor::Green, EntityColor::Purple,
                                              EntityColor::Red, EntityColor::Yellow}));
}

// Events are raised directly, so the counters are tested without any boost or diamond being on the
// board.
TEST_F(Statistics, boosts_diamonds_and_an_unknown_diamond_kind) {
  Start({"12", "34"});
  events->BoostClicked(BoostType::TimeBonus());
  events->BoostClicked(BoostType::TimeBonus());
  events->BoostClicked(BoostType::MysticBomb());
  events->BoostDissolvedGems(BoostType::MysticBomb(), 9);
  events->DiamondDissolved(DiamondTypes::TripleFireDiamond, nullptr);
  events->DiamondDissolvedGems(DiamondTypes::TripleFireDiamond, 12);
  // Emptied first so that the count below sees only what the uncounted diamond kind logs.
  world.log().Clear();
  events->DiamondDissolved(DiamondTypes::FriendDiamond, nullptr);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
  const IngameStatisticsModel& m = Model();
  // Two time bonuses and one bomb are three clicks but two kinds.
  EXPECT_EQ(m.GetUniqueBoostsUsedCount(), 2);
  EXPECT_EQ(m.MagicDiamondsDissolved, 1);
  // Still 1: the triple fire diamond counts as magic, and the friend diamond is in no counter.
  EXPECT_EQ(m.GetDissolvedDiamonds(), 1);
  EXPECT_EQ(m.GetDissolvedGemCountByDiamonds(), 12);
  auto missions = std::make_shared<RecordingMissions>();
  auto& tracker = static_cast<IngameMissionProgressTrackerFeature&>(*Injector::Get<IngameMissionProgressTracker>());
  tracker.SetMissionsManager(missions);
  events->GameQuit();
  // Two time bonuses at two seconds each give 4.
  EXPECT_EQ(missions->Of(MissionType::MissionBoostTimeGetExtraTime), 4);
  EXPECT_EQ(missions->Of(MissionType::MissionBoostBombExplodeGems), 9);
  EXPECT_EQ(missions->Of(MissionType::MissionPlayNoMistake), 1);
}

// Tests the two reasons for silence one after the other: first the game mode with missions
// unlocked, then the lock with no mode in the way.
TEST_F(Statistics, special_missions_and_locked_missions_report_nothing) {
  mode = GameMode::GemsAsCoins;
  Start({"12", "34"});
  auto missions = std::make_shared<RecordingMissions>();
  auto& tracker = static_cast<IngameMissionProgressTrackerFeature&>(*Injector::Get<IngameMissionProgressTracker>());
  tracker.SetMissionsManager(missions);
  events->GameRestarted();
  EXPECT_TRUE(missions->lines.empty());
  // With no metagame configuration the mode check lets the report through, so only the lock can
  // stop it in the second half.
  Injector::Get<LevelConfigModel>()->MetagameConfiguration.reset();
  missions->unlocked = false;
  // Set again because the feature reads the unlock state only when it is given a manager.
  tracker.SetMissionsManager(missions);
  events->GameHasFinished();
  EXPECT_TRUE(missions->lines.empty());
}

}  // namespace
