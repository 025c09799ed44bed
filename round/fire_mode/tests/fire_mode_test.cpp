/*
 * Drives the feature through FireModeBoard with taps, misclicks and frames at chosen times and
 * reads back its counters, its state and the recorded events. TapAt and MisclickAt set the board
 * clock, while the fire-mode clock moves forward only through Frames, by 1/64 s a frame. Prepare
 * gives a fresh board at 100 s, and tests call it again when one case must not carry over into the
 * next.
 */
#include <gtest/gtest.h>

#include "round/fire_mode/tests/fire_mode_board.h"
#include "round/specials/boosts/boost_system.h"

namespace {

TEST_F(FireModeBoard, ElevenQuickTapsStartFireModeOnTheEleventh) {
  // Ten taps make nine gaps, each 1.2 s and so under the first level's 1.3 s.
  Taps(10, 1.2f);
  EXPECT_EQ(fire->numberOfClicks(), 9);
  EXPECT_FALSE(fire->IsActive());
  TapAt(Engine::time + 1.2f);
  EXPECT_TRUE(fire->IsActive());
  EXPECT_EQ(events().log, std::vector<std::string>{"Started"});
  EXPECT_EQ(fire->FireModeRunningTime(), 0.f);
}

TEST_F(FireModeBoard, AGapOfExactlyTheIntervalBreaksTheStreak) {
  TapAt(0.f);
  TapAt(0.5f);
  EXPECT_EQ(fire->numberOfClicks(), 1);
  // Back to zero so that the gap is 1.3 - 0 with no rounding, equal to the interval to the bit.
  Engine::time = 0.f;
  TapAt(0.f);
  TapAt(1.3f);  // not less than 1.3
  EXPECT_EQ(fire->numberOfClicks(), 0);
}

TEST_F(FireModeBoard, EachEndedFireModeNeedsQuickerTapsUpToTheLastLevel) {
  struct Row {
    int level;
    float keeps, breaks;
  };
  // Each pair lies 0.05 s either side of the level's interval. Levels 4 and 6 lie past the
  // four-entry table and keep the last interval, 0.8 s.
  const Row rows[] = {{0, 1.25f, 1.35f}, {1, 1.05f, 1.15f}, {2, 0.95f, 1.05f},
                      {3, 0.75f, 0.85f}, {4, 0.75f, 0.85f}, {6, 0.75f, 0.85f}};
  for (const Row& row : rows) {
    for (float gap : {row.keeps, row.breaks}) {
      Prepare(Config{{"FireModeAvailable", ""}});
      RaiseLevelTo(row.level);
      Taps(11, gap);
      EXPECT_EQ(fire->IsActive(), gap == row.keeps) << "level " << row.level << " gap " << gap;
    }
  }
}

TEST_F(FireModeBoard, FireModeEndsAtTheCapOnSlowTappingAfterTheMinimumOrNeverWhenEndless) {
  struct Row {
    const char* name;
    std::vector<int> tapFrames;  // fire-mode taps, in frames after the start
    float endsAfter;             // fire-mode clock when it ended
  };
  // At 64 frames a second, a tap every 90 frames is 1.41 s apart, under the 1.5 s allowed. The tap
  // at frame 64 (1 s) is too old after 2.5 s but the 5 s minimum holds; the one at frame 288 (4.5
  // s) is too old after 6 s. The extra kFrame is there because the limits must be exceeded, not
  // just reached.
  const Row rows[] = {
      {"no tap runs the full ten seconds", {}, 10.f + kFrame},
      {"a tap every 1.4 s lasts to the cap", {90, 180, 270, 360, 450, 540, 630}, 10.f + kFrame},
      {"one early tap still waits for the minimum", {64}, 5.f + kFrame},
      {"one late tap ends 1.5 s after it", {288}, 6.f + kFrame},
  };
  for (const Row& row : rows) {
    for (bool endless : {false, true}) {
      if (endless)
        Prepare(Config{{"FireModeAvailable", ""}, {"EndlessMagicFire", ""}});
      else
        Prepare(Config{{"FireModeAvailable", ""}});
      StartFireMode();
      int frame = 0;
      for (int tap : row.tapFrames) {
        Frames(tap - frame);
        frame = tap;
        TapAt(Engine::time);
      }
      // 1000 frames are 15.6 s, well past the 10 s cap, so an endless run must outlive it.
      Frames(1000 - frame);
      if (endless) {
        EXPECT_TRUE(fire->IsActive()) << row.name;
        continue;
      }
      ASSERT_FALSE(fire->IsActive()) << row.name;
      ASSERT_EQ(events().endedAfter.size(), 1u) << row.name;
      EXPECT_FLOAT_EQ(events().endedAfter[0], row.endsAfter) << row.name;
      EXPECT_EQ(fire->FireModeRunningTime(), 0.f);
      EXPECT_EQ(fire->fireLevel().FireLevel(), 1);
    }
  }
}

TEST_F(FireModeBoard, TheFireModeClockStandsStillWhileTheRoundIsNotPlayed) {
  StartFireMode();
  flow().playing = false;
  Frames(1000);
  EXPECT_TRUE(fire->IsActive());
  EXPECT_EQ(fire->FireModeRunningTime(), 0.f);
}

TEST_F(FireModeBoard, EveryFireModeTapShakesTheBoard) {
  StartFireMode();
  Frames(10);
  TapAt(Engine::time);
  // The eleven starting taps do not shake: the last one starts fire mode but is still handled as a
  // streak tap.
  EXPECT_EQ(events().log, (std::vector<std::string>{"Started", "Shake 0.5"}));
}

TEST_F(FireModeBoard, TwoQuickMisclicksEndFireModeOrBreakTheStreakUnlessTheFirstCameLate) {
  // The first misclicks of the round: both count.
  StartFireMode();
  MisclickAt(Engine::time + 0.5f);
  EXPECT_TRUE(fire->IsActive());
  MisclickAt(Engine::time + 0.5f);
  EXPECT_FALSE(fire->IsActive());
  EXPECT_EQ(fire->fireLevel().FireLevel(), 1);

  Prepare(Config{{"FireModeAvailable", ""}});
  Taps(5, 0.5f);
  MisclickAt(Engine::time + 0.1f);
  EXPECT_EQ(fire->numberOfClicks(), 4);  // a single misclick does nothing to the streak
  MisclickAt(Engine::time + 0.5f);
  EXPECT_EQ(fire->numberOfClicks(), 0);
  EXPECT_EQ(fire->numberOfWrongClicks(), 0);

  // A misclick 3 s before only clears the count; the next two quick ones then end it.
  Prepare(Config{{"FireModeAvailable", ""}});
  MisclickAt(90.f);
  StartFireMode();
  // Misclicks fall at 90, 98, 98.5 and 99 s, with fire mode started at 95 s: the count goes 1, 0,
  // 1, 2.
  MisclickAt(Engine::time + 3.f);
  MisclickAt(Engine::time + 0.5f);
  EXPECT_TRUE(fire->IsActive());
  MisclickAt(Engine::time + 0.5f);
  EXPECT_FALSE(fire->IsActive());
}

TEST_F(FireModeBoard, ABoostedGroupEarnsItsHelpTimeForTheNextTap) {
  auto boosts = Injector::Get<BoostSystem>();
  auto bombed = Group();
  boosts->SpawnedBoosts.Set(bombed->Id, std::make_shared<SpawnItem>(nullptr, BoostType::MysticBomb()));
  boosts->TakeSpawnedBoost(bombed->Id);  // the bomb's tap handler takes the group first

  TapAt(10.f);
  TapAt(11.f, bombed);
  TapAt(11.f + 2.7f);  // 1.3 + 1.5 allowed after the bombed group
  EXPECT_EQ(fire->numberOfClicks(), 2);
  TapAt(Engine::time + 1.35f);  // an unboosted tap earns nothing
  EXPECT_EQ(fire->numberOfClicks(), 0);

  // In fire mode the help time keeps fire mode alive that much longer after the next tap.
  StartFireMode();
  Frames(64);
  auto colour = Group();
  boosts->SpawnedBoosts.Set(colour->Id, std::make_shared<SpawnItem>(nullptr, BoostType::ColorSplash()));
  TapAt(Engine::time, colour);
  Frames(64);
  // The clock read 1 s at the ColorSplash tap and reads 2 s here; this tap takes off the 4 s
  // earned there, which leaves -2.
  TapAt(Engine::time);
  EXPECT_FLOAT_EQ(fire->FireModeRunningTime(), 2.f - 4.f);
}

TEST_F(FireModeBoard, DiamondTapsCountTowardTheStreakAndInFireMode) {
  Engine::time = 0;
  for (int i = 0; i < 11; ++i) {
    Engine::time = 0.5f * static_cast<float>(i);
    fire->OnProcessDiamond(std::make_shared<Entity>());
  }
  EXPECT_TRUE(fire->IsActive());
  fire->OnProcessDiamond(std::make_shared<Entity>());
  EXPECT_EQ(events().log.back(), "Shake 0.5");
}

TEST_F(FireModeBoard, RestartAndRoundEndStopARunningFireMode) {
  StartFireMode();
  RaiseLevelTo(2);
  fire->StartMagicFireMode();
  // The stop inside the restart raises the level to 3 before the reset puts it at 0.
  fire->OnGameRestarted();
  EXPECT_FALSE(fire->IsActive());
  EXPECT_EQ(fire->fireLevel().FireLevel(), 0);
  EXPECT_EQ(fire->numberOfClicks(), 0);
  const auto ended = events().endedAfter.size();

  StartFireMode();
  fire->OnGameHasFinished();
  EXPECT_FALSE(fire->IsActive());
  EXPECT_EQ(events().endedAfter.size(), ended + 1);
  fire->OnGameHasFinished();  // not running: nothing
  EXPECT_EQ(events().endedAfter.size(), ended + 1);
}

TEST_F(FireModeBoard, WithoutTheLevelsKeyFireModeNeverHappens) {
  // No config at all, and the endless key on its own: neither makes fire mode available.
  for (auto config : {std::optional<Config>{}, std::optional<Config>{Config{{"EndlessMagicFire", ""}}}}) {
    Prepare(config);
    EXPECT_FALSE(fire->IsAvailable());
    Taps(20, 0.2f);
    fire->OnProcessDiamond(std::make_shared<Entity>());
    EXPECT_FALSE(fire->IsActive());
    EXPECT_EQ(fire->numberOfClicks(), 0);
    EXPECT_TRUE(events().log.empty());
  }
}

}  // namespace
