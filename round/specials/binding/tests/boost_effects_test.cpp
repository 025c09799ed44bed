/*
 * Plays single boosts on small hand-written boards and checks what each removes, paints, scores
 * and counts. A test sets refill weights and, if needed, boost timings, calls Start with the rows
 * from the top down, puts a boost on a group, taps it, then steps frames until flights and holes
 * have ended. Rows use colour digits, and the weights list follows the same order, so its first
 * entry stands for digit 1, red. Expected scores come from the game's own calculators and balance
 * data. Later tests repeat the flights inside a pause, and a parameterised fixture runs the
 * splashes per screen format.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "round/effects/effect_views.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/score/score_calculator.h"
#include "round/specials/binding/tests/specials_view_board.h"
#include "round/specials/boost_views/boost_views.h"
#include "round/support/board_accessor.h"
#include "round/support/layout_helper.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

// Shared fixture. Boosts do not appear by themselves here: a test either places one with Boost()
// or turns autoSpawn and timings back on before Start.
class BoostEffectsTest : public SpecialsViewBoard {
 protected:
  void SetUp() override {
    // The splashes' balance follows the kept screen format, a preference of the data root.
    using F = ScreenFormatDetectionHelper::ScreenFormat;
    // Has to come before the base SetUp. The preference lands in dataRoot, which as a member
    // already exists when SetUp runs.
    ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(landscape ? F::Landscape : F::Portrait));
    SpecialsViewBoard::SetUp();
    // Set after the base SetUp and before the test body, so a test can still override both before
    // it calls Start.
    autoSpawn = false;
    timings = "{}";
  }
  engine::TempDataRoot dataRoot;
  // Read once, in SetUp; a derived fixture must set it before calling this SetUp, as a later
  // change no longer reaches the saved format.
  bool landscape = false;
  // Puts the kind's boost on the group at the cell.
  std::shared_ptr<GemGroup> Boost(const std::shared_ptr<::Boost>& boost, int x, int y) {
    // Uses EXPECT and not ASSERT because the method returns a value, and ASSERT needs a void
    // function. With no group at the cell it fails the test and returns null, so callers that
    // dereference the result check it first.
    auto group = GroupAt(x, y);
    EXPECT_NE(group, nullptr);
    if (group) {
      EXPECT_TRUE(handler().SpawnBoost(boost, group));
    }
    return group;
  }
  // Expected points for one removal of the given number of gems, computed with the loaded balance
  // data, so the tests hold when balance numbers change. Removals are scored one by one: two holes
  // of 5 gems are Points(5) + Points(5), not Points(10).
  template <class Calculator>
  int Points(int gems) {
    Calculator calculator;
    calculator.ApplyBalanceData(Injector::Get<LevelConfigModel>()->BalanceData->Process());
    return ScoreSystem::DampedNormalScore(0, calculator.Process(gems, CalculationMode::Default));
  }
  // Counts the gems of one colour over the whole grid, top row included. Gems already marked for
  // destruction are left out although they may still occupy a cell, so a tapped group drops out of
  // the count at once.
  int Count(EntityColor color) {
    int n = 0;
    for (int y = 0; y < grid->size.y; ++y)
      for (int x = 0; x < grid->size.x; ++x)
        if (const auto& e = grid->GetItem(x, y); e && e->type == "Gem" && e->color == color && !e->willBeDestroyed()) ++n;
    return n;
  }
  // Frames until the board's gravity and refill run again and nothing moves (at most 10 s).
  void Settle() {
    // Holes are waited for as well as movement, since a hole can run while the board stands still.
    // If the 640 frames run out the loop just ends, and the checks after it have to catch the
    // unfinished state.
    for (int i = 0; i < 640 && (Moving() || Injector::Get<BlackHoleBoostDissolveController>()->HolesRunning() > 0); ++i)
      Frame();
  }
};

// The boosted group is the three reds at the left of the top row. The icon belongs to the group's
// first gem alone, the highlight to each of its gems.
TEST_F(BoostEffectsTest, ASpawnedBoostShowsItsIconOnTheFirstGemAndAHighlightOnEachAndFadesWhenDisabled) {
  Start({"1112", "3453", "2222"});
  auto group = Boost(Injector::Get<MysticBombBoost>(), 0, 2);
  ASSERT_NE(group, nullptr);
  using H = BoostSpawnGemGroupHighlightEffectFeature;
  // ASSERT, because the icon is dereferenced below.
  ASSERT_NE(H::IconOf(*group->Items.front()), nullptr);
  for (std::size_t i = 0; i < group->Items.size(); ++i) {
    EXPECT_NE(H::HighlightOf(*group->Items[i]), nullptr) << i;
    if (i > 0) {
      EXPECT_EQ(H::IconOf(*group->Items[i]), nullptr) << i;
    }
  }
  ASSERT_TRUE(H::IconOf(*group->Items.front())->SpriteRenderer);
  EXPECT_TRUE(H::IconOf(*group->Items.front())->SpriteRenderer->sprite);
  Seconds(0.5f);  // the highlights have faded in
  engine::Renderer renderer;
  renderer.Render();
  // The picture is for looking at and is not compared with anything. The environment variable
  // names the target; unset or empty, it becomes spawned_boost.png in the working directory.
  const char* out = std::getenv("GAME_SPECIALS_PNG");
  renderer.WritePng(out && *out ? std::filesystem::path(out) : std::filesystem::path("spawned_boost.png"));
  // Only the boost goes, not the gems: the group held here still lists them, so their icon and
  // highlights can be looked up afterwards.
  boostSystem().RemoveAllSpawnedBoosts();
  Seconds(0.5f);  // the icon goes at once, the highlights fade out, then go
  EXPECT_EQ(H::IconOf(*group->Items.front()), nullptr);
  for (const auto& gem : group->Items) EXPECT_EQ(H::HighlightOf(*gem), nullptr);
}

TEST_F(BoostEffectsTest, TheBombRemovesItsGroupAndTheTouchingGemsOnceEachAndScoresThemWithTheBombMultiplier) {
  // The bombed reds sit in the bottom left corner: only neighbours inside the grid count.
  Start({"4545", "3453", "1123", "1542"});
  // The group is (0,0), (0,1) and (1,1). With its four neighbours the bomb takes 3 + 4 = 7 gems,
  // the number used for the statistics and the score below.
  auto group = Boost(Injector::Get<MysticBombBoost>(), 0, 0);
  ASSERT_EQ(group->Size(), 3);
  const auto neighbours = BoardAccessor::GetNeighbourGemsOfGemGroup(*grid, *group, false);
  ASSERT_EQ(neighbours.Count(), 4u);  // (0,2), (1,1), (2,1), (1,0)
  Tap(0, 0);
  EXPECT_EQ(statistics().BombsDissolved, 1);
  EXPECT_EQ(statistics().BombsDissolvedGemCount, 7);
  // All seven gems are scored as one removal by the bomb's calculator, not as a group of three
  // plus four extras.
  EXPECT_EQ(Score(), Points<MysticBombBoostScoreCalculator>(7));
  // Gravity or a refill may have filled the cell again, so the check is that the old gem is gone,
  // not that the cell is empty.
  for (const auto& gem : group->Items) EXPECT_NE(grid->GetItem(gem->gridPosition()), gem);
}

TEST_F(BoostEffectsTest, TheTimeBonusIsAPlainTapPlusTwoSeconds) {
  Start({"4545", "3453", "1123", "1542"});
  Boost(Injector::Get<TimeBonusBoost>(), 0, 0);
  Tap(0, 0);
  // Stays empty because automatic spawning is off; the next test covers the boost that follows.
  EXPECT_TRUE(boostSystem().SpawnedBoosts.Empty());
  EXPECT_EQ(Score(), Points<BaseGemGroupCalculator>(3));
}

TEST_F(BoostEffectsTest, ATimeBonusTapAddsTwoSecondsAndBringsTheNextDueKindWithinTheSameSecond) {
  autoSpawn = true;
  boosts = {BoostType::TimeBonus(), BoostType::ColorSplash()};
  // Both kinds fall due at the same second, 58, which forces the choice between them: one boost is
  // on the board at a time and the time bonus goes first, though the colour is listed before it.
  timings = R"({"01100": {"color": [58], "time": [58]}})";
  Start({"1112223", "3334445", "5551113", "2223334"});
  UntilTimeLeft(58);
  ASSERT_EQ(boostSystem().SpawnedBoosts.Count(), 1u);
  // A reference into the spawned list. The tap changes that list, so the entry is read only before
  // it, and the gem is copied out as a shared pointer.
  const auto& first = boostSystem().SpawnedBoosts.entries().front();
  ASSERT_EQ(first.second->Type.Base(), BoostType::BaseType::TimeBonus);
  // Spawned boosts are keyed by the id of their gem group, so the group to tap is looked up
  // through that id.
  const auto* group = Injector::Get<GemSystem>()->GemGroups.Find(first.first);
  ASSERT_NE(group, nullptr);
  const auto gem = (*group)->Items.front();
  const IngameTimeInfo before = clock().Time();
  Tap(static_cast<int>(gem->position.x), static_cast<int>(gem->position.y));
  const IngameTimeInfo after = clock().Time();
  // The bonus is kept apart from the countdown. With 58 seconds on the countdown, the tap leaves
  // 58 there, puts 2 in the bonus, and the sum reads 60.
  EXPECT_EQ(after.CountdownTimeInSeconds(), before.CountdownTimeInSeconds());
  EXPECT_EQ(after.TimeBonusInSeconds(), 2);
  EXPECT_NEAR(after.CountdownTimePrecise() + 2.f, after.CountdownAndBonusTimePrecise(), 1e-4f);
  EXPECT_EQ(after.CountdownAndBonusTimeInSeconds() - after.CountdownTimeInSeconds(), 2);
  EXPECT_FALSE(handler().RespawnKind().has_value()) << "a tapped boost is used, not broken";
  // The colour splash, due since 58 and held back by the time bonus, came with the bonus's event.
  ASSERT_EQ(boostSystem().SpawnedBoosts.Count(), 1u);
  EXPECT_EQ(boostSystem().SpawnedBoosts.entries().front().second->Type.Base(), BoostType::BaseType::ColorSplash);
  EXPECT_EQ(statistics().TimeDissolved, 1);
  EXPECT_EQ(statistics().TimeDissolvedGemCount, 3);
}

TEST_F(BoostEffectsTest, TheColourSplashPaintsAroundAPaddedUnboostedTargetAfterItsFlight) {
  // The three tapped gems are the only reds at the start and no refill can be red, so each red
  // counted after the tap was painted by the splash.
  weights = {0, 0, 0, 1, 0};  // refills are yellow
  Start({"2345234", "3452345", "4523452", "5234523", "2345234", "3452345", "1114523"});
  auto& random = engine::Random::Shared();
  // The filter: the left column and bottom row are out, the right column and the top row in.
  auto& model = *Injector::Get<ColorSplashBoostModel>();
  EXPECT_FALSE(model.BorderPaddedNonBoostedGem(grid->GetItem(0, 3)));
  EXPECT_FALSE(model.BorderPaddedNonBoostedGem(grid->GetItem(3, 0)));
  EXPECT_TRUE(model.BorderPaddedNonBoostedGem(grid->GetItem(6, 3)));
  EXPECT_TRUE(model.BorderPaddedNonBoostedGem(grid->GetItem(3, 6)));
  auto group = Boost(Injector::Get<ColorSplashBoost>(), 0, 0);
  EXPECT_FALSE(model.BorderPaddedNonBoostedGem(grid->GetItem(1, 0)));

  const int redsBefore = Count(EntityColor::Red);
  ASSERT_EQ(redsBefore, 3);
  Tap(0, 0);
  EXPECT_EQ(statistics().ColorsDissolved, 1);
  EXPECT_EQ(statistics().ColorsDissolvedGemCount, 3);
  EXPECT_EQ(Score(), Points<BaseGemGroupCalculator>(3));
  // Read straight after the tap, so the tap handler is active again while the splash is still
  // flying.
  EXPECT_TRUE(static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>()).Active);
  // In flight nothing is painted yet; after it 20 to 27 gems are red.
  EXPECT_LE(Count(EntityColor::Red), 0);
  // Longer than the flight, so the painting is over when the reds are counted.
  Seconds(1.f);
  const int painted = Count(EntityColor::Red);
  EXPECT_GE(painted, 20);
  EXPECT_LE(painted, 27);
  auto* trigger = Injector::Get<ColorSplashBoostController>()->TriggerEffectView();
  ASSERT_NE(trigger, nullptr);
  // One tap plays the trigger effect once, however many gems are painted.
  EXPECT_EQ(trigger->plays(), 1);
  (void)random;
}

TEST_F(BoostEffectsTest, ABlackHoleTakesEveryGemOfTheColourAndScoresThemWhenTheFlightsHaveLanded) {
  weights = {0, 1, 0, 0, 0};  // refills are green: the reds of the spawner row stay red
  Start({"1345", "1413", "1123", "4542"});
  // Five: (0,3), (0,2), (2,2), (0,1) and (1,1). The one at (2,2) touches no other red, which shows
  // that the hole collects by colour and not by connection. Counted before the tap, as the hole
  // removes them.
  const int reds = Count(EntityColor::Red);  // the whole grid's reds, wherever they lie
  const auto group = Boost(Injector::Get<BlackHoleBoost>(), 0, 1);
  ASSERT_NE(group, nullptr);
  Tap(0, 1);
  EXPECT_EQ(Score(), 0);  // the copies are still flying
  auto& holes = *Injector::Get<BlackHoleBoostDissolveController>();
  ASSERT_NE(holes.Current(), nullptr);
  EXPECT_EQ(static_cast<int>(holes.Current()->AffectedGemsList.size()), reds);
  Settle();
  EXPECT_EQ(holes.HolesRunning(), 0);
  // The score covers all five reds, while the statistic below counts only the gems of the tapped
  // group.
  EXPECT_EQ(Score(), Points<BaseGemGroupCalculator>(reds));
  EXPECT_EQ(statistics().BlackHolesDissolved, 1);
  EXPECT_EQ(statistics().BlackHolesDissolvedGemCount, group->Size());  // the group alone
}

TEST_F(BoostEffectsTest, OverlappingHolesKeepTheirOwnGemsAndScores) {
  // Refills use the fifth colour, so neither red nor green can grow after the counts are taken:
  // five reds and five greens.
  weights = {0, 0, 0, 0, 1};
  Start({"1222", "1413", "1133", "4522"});
  const int reds = Count(EntityColor::Red);
  const int greens = Count(EntityColor::Green);
  auto& holes = *Injector::Get<BlackHoleBoostDissolveController>();
  Boost(Injector::Get<BlackHoleBoost>(), 0, 1);
  Tap(0, 1);
  // Kept only to compare identity with the later hole; it is not dereferenced.
  const auto* first = holes.Current();
  Boost(Injector::Get<BlackHoleBoost>(), 1, 3);  // the greens, while the first hole runs
  Tap(1, 3);
  EXPECT_EQ(holes.HolesRunning(), 2);
  // Current() has moved on to the newer hole, while the older one still runs and is counted.
  EXPECT_NE(holes.Current(), first);
  Settle();
  EXPECT_EQ(Score(), Points<BaseGemGroupCalculator>(reds) + Points<BaseGemGroupCalculator>(greens));
}

TEST_F(BoostEffectsTest, TheSupernovaScoresTheHoleThenTheBurstThenItsBonusAndLeavesTheRoundUnpaused) {
  weights = {0, 0, 0, 0, 1};
  Start({"3454", "5345", "4531", "2111"});
  const int reds = Count(EntityColor::Red);
  Boost(Injector::Get<SuperNovaBlackHoleBoost>(), 1, 0);
  int pauses = 0;
  Tap(1, 0);
  // The hole and the burst are run by two controllers, so their counts are added; waiting for one
  // alone could stop before the whole sequence has ended.
  for (int i = 0; i < 640 && Injector::Get<BlackHoleBoostDissolveController>()->HolesRunning() +
                                     Injector::Get<SuperNovaBlackHoleBoostDissolveController>()->HolesRunning() >
                                 0;
       ++i) {
    Frame();
    // Counts paused frames during the whole run, so even a pause of a single frame that was lifted
    // again would show.
    pauses += flow()->Paused() ? 1 : 0;
  }
  Frames(2);
  EXPECT_FALSE(flow()->Paused());
  EXPECT_EQ(pauses, 0);
  // Every cell of the 4-wide board lies within three steps of (1, 0) but (3, 3), and the
  // hole's gems have left: the burst takes what fell or stayed in those cells.
  EXPECT_GT(Score(), Points<BaseGemGroupCalculator>(reds) + 15000);
}

TEST_F(BoostEffectsTest, TheSupernovasBurstScoresWithoutThePauseSwitchWhenTheRoundIsPaused) {
  weights = {0, 0, 0, 0, 1};
  Start({"3454", "5345", "4531", "2111"});
  Boost(Injector::Get<SuperNovaBlackHoleBoost>(), 1, 0);
  Tap(1, 0);
  flow()->SetPauseMode(true);  // paused while the hole runs: the flights go on (engine time)
  // A fixed 320 frames instead of Settle(), which also waits for board movement, and the board
  // clock stands still in a pause.
  for (int i = 0; i < 320; ++i) Frame();
  EXPECT_TRUE(flow()->Paused());  // the burst did not end the player's pause
  EXPECT_GE(Score(), 15000);
}

TEST_F(BoostEffectsTest, TheBinarysSecondHoleOpensHalfASecondAfterTheFirstOnAnUnboostedGem) {
  weights = {0, 0, 0, 0, 1};
  Start({"3332", "2223", "1112"});
  Boost(Injector::Get<BinaryBlackHoleBoost>(), 0, 0);
  auto& holes = *Injector::Get<BlackHoleBoostDissolveController>();
  Tap(0, 0);
  const auto* first = holes.Current();
  ASSERT_NE(first, nullptr);
  int frames = 0;
  while (holes.HolesRunning() > 0 && frames < 640) Frame(), ++frames;
  // Frames between the end of the first hole and the start of the second. At 64 frames a second,
  // half a second is about 32 frames; two frames of tolerance cover the steps at both ends.
  int gap = 0;
  while (holes.HolesRunning() == 0 && gap < 640) Frame(), ++gap;
  EXPECT_NEAR(gap * kFrame, BinaryBlackHoleBoostFeature::SecondHoleDelay, 2 * kFrame);
  ASSERT_NE(holes.Current(), first);
  const auto& second = holes.Current()->AffectedGemsList;
  ASSERT_FALSE(second.empty());
  Settle();
  // A lower bound, because the second gem is random: its hole takes at least that gem and possibly
  // more of its colour.
  EXPECT_GE(Score(), Points<BaseGemGroupCalculator>(3) + Points<BaseGemGroupCalculator>(1));
}

// A pause stands the board clock still; the effects' flights, waits and tweens run on
// engine time and end inside it, with their removals and scores.
TEST_F(BoostEffectsTest, AColourSplashsFlightEndsAndPaintsInsideAPause) {
  weights = {0, 0, 0, 1, 0};
  Start({"2345234", "3452345", "4523452", "5234523", "2345234", "3452345", "1114523"});
  Boost(Injector::Get<ColorSplashBoost>(), 0, 0);
  Tap(0, 0);
  // Set right after the tap, while the flight is under way, so both landing and painting fall
  // inside the pause.
  flow()->SetPauseMode(true);
  Seconds(1.f);
  EXPECT_TRUE(flow()->Paused());
  const int painted = Count(EntityColor::Red);
  EXPECT_GE(painted, 20);
  EXPECT_LE(painted, 27);
}

TEST_F(BoostEffectsTest, ABlackHolesFlightsLandAndScoreInsideAPause) {
  weights = {0, 1, 0, 0, 0};
  Start({"1345", "1413", "1123", "4542"});
  const int reds = Count(EntityColor::Red);
  Boost(Injector::Get<BlackHoleBoost>(), 0, 1);
  Tap(0, 1);
  flow()->SetPauseMode(true);
  auto& holes = *Injector::Get<BlackHoleBoostDissolveController>();
  // Waits for the holes alone and for at most 64 frames, since gravity and refill do not go on
  // while the board clock stands.
  for (int i = 0; i < 64 && holes.HolesRunning() > 0; ++i) Frame();
  EXPECT_EQ(holes.HolesRunning(), 0);
  EXPECT_EQ(Score(), Points<BaseGemGroupCalculator>(reds));
  EXPECT_TRUE(flow()->Paused());
}

TEST_F(BoostEffectsTest, TheBinarysHalfSecondRunsOnInsideAPause) {
  weights = {0, 0, 0, 0, 1};
  Start({"3332", "2223", "1112"});
  Boost(Injector::Get<BinaryBlackHoleBoost>(), 0, 0);
  auto& holes = *Injector::Get<BlackHoleBoostDissolveController>();
  Tap(0, 0);
  flow()->SetPauseMode(true);
  int frames = 0;
  while (holes.HolesRunning() > 0 && frames < 640) Frame(), ++frames;
  int gap = 0;
  while (holes.HolesRunning() == 0 && gap < 640) Frame(), ++gap;
  EXPECT_NEAR(gap * kFrame, BinaryBlackHoleBoostFeature::SecondHoleDelay, 2 * kFrame);
  // The second hole gets its own 64 frames to land, still inside the pause.
  for (int i = 0; i < 64 && holes.HolesRunning() > 0; ++i) Frame();
  EXPECT_EQ(holes.HolesRunning(), 0);
  EXPECT_GE(Score(), Points<BaseGemGroupCalculator>(3) + Points<BaseGemGroupCalculator>(1));
}

// The colour splashes paint by the screen format: the default 20 to 27 gems on both, the
// empowered one 40 to 49 in portrait and 75 to 79 in landscape, each on its format's board.
struct SplashCase {
  bool landscape;
  bool empowered;
  // Both ends are inclusive.
  int least, most;
};

class SplashPerScreenFormat : public BoostEffectsTest, public ::testing::WithParamInterface<SplashCase> {
 protected:
  void SetUp() override {
    // Before the base SetUp, which saves the screen format from this flag.
    landscape = GetParam().landscape;
    BoostEffectsTest::SetUp();
  }
};

TEST_P(SplashPerScreenFormat, PaintsItsFormatsNumberOfGems) {
  const SplashCase c = GetParam();
  const IntVector2 size = LayoutHelper::ConvertLayoutToSize(c.landscape ? LayoutSize::NineByTen : LayoutSize::SevenByEight);
  // No red on the board but the tapped three in the bottom left corner; refills are yellow.
  std::vector<std::string> rows;
  // From the top row down, the order Start expects, so y = 0 is pushed last and ends up at the
  // bottom.
  for (int y = size.y - 1; y >= 0; --y) {
    std::string row;
    // Sideways neighbours differ by 1 and vertical ones by 2 modulo 4, so no two touching cells
    // share a colour and the reds are the only group. For example (3,0) gives 3, digit 5, and
    // (3,1) gives 5 % 4 = 1, digit 3.
    for (int x = 0; x < size.x; ++x) row += y == 0 && x < 3 ? '1' : static_cast<char>('2' + (x + 2 * y) % 4);
    rows.push_back(row);
  }
  weights = {0, 0, 0, 1, 0};
  boosts = {c.empowered ? BoostType::MightySplash() : BoostType::ColorSplash()};
  Start(rows);
  const auto boost = c.empowered ? std::static_pointer_cast<::Boost>(Injector::Get<EmpoweredColorSplashBoost>())
                                 : std::static_pointer_cast<::Boost>(Injector::Get<ColorSplashBoost>());
  const ColorSplashBoostBalanceData balance =
      c.empowered ? static_cast<EmpoweredColorSplashBoostFeature&>(*boost).Balance
                  : static_cast<ColorSplashBoostFeature&>(*boost).Balance;
  EXPECT_EQ(balance.MinGemsToPaint, c.least);
  // The balance's maximum is exclusive: a limit of 28 paints at most 27 gems.
  EXPECT_EQ(balance.MaxGemsToPaint, c.most + 1);
  Boost(boost, 0, 0);
  Tap(0, 0);
  Seconds(1.f);
  const int painted = Count(EntityColor::Red);
  EXPECT_GE(painted, c.least);
  EXPECT_LE(painted, c.most);
  // Painted gems only change colour. The statistic and the score cover just the three tapped ones.
  EXPECT_EQ(statistics().ColorsDissolvedGemCount, 3);
  EXPECT_EQ(Score(), Points<BaseGemGroupCalculator>(3));
}

INSTANTIATE_TEST_SUITE_P(Formats, SplashPerScreenFormat,
                         ::testing::Values(SplashCase{false, false, 20, 27}, SplashCase{true, false, 20, 29},
                                           SplashCase{false, true, 40, 49}, SplashCase{true, true, 75, 79}),
                         [](const auto& info) {
                           return std::string(info.param.landscape ? "Landscape" : "Portrait") +
                                  (info.param.empowered ? "Empowered" : "Default");
                         });

}  // namespace
