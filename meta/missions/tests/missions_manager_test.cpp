/*
 * Exercises the missions manager on a small pool with a fixed clock, a seeded generator and
 * preferences in a temporary folder. Start builds a new manager over whatever those preferences
 * hold, so calling it twice in one test plays a restart of the game. The tests drive the manager
 * through its public calls and progress tracker, then check the active missions, the points, the
 * change events and the stored text. One separate test covers the description keys, sprites and
 * texts of the missions.
 */
#include "meta/missions/missions_manager.h"
#include "meta/missions/missions_info_helper.h"
#include "shell/localization/localization_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"

namespace {

// 2026-03-10 22:00 UTC.
constexpr long long t0 = 1773180000;

// The entries mix member spellings (Id, id, ID) and give enums by name and by number, so each
// Start also covers both ways of reading them. Three Easy missions make draws vary, while the
// single Medium and Hard ones are known in advance. Hard has an empty list of gold prices on
// purpose.
const char* PoolText = R"({
  "prices": {
    "Easy": {"replace_coins": 100, "complete_gold": [[50, 10], [100, 5]]},
    "Medium": {"replace_coins": 200, "complete_gold": [[100, 9]]},
    "Hard": {"replace_coins": 300, "complete_gold": []}
  },
  "levels": [1, 2, 3],
  "missions": [
    {"Id": "gems_easy", "Difficulty": "Easy", "Type": "MissionExplodeGems", "Kind": "ExplodeGems", "Goal": 10},
    {"id": "blue_easy", "difficulty": 0, "type": 13, "kind": 3, "goal": 4, "tutorial": true},
    {"ID": "red_easy", "DIFFICULTY": "Easy", "TYPE": "MissionExplodeGemsRed", "KIND": "ExplodeGems", "GOAL": 4},
    {"id": "rounds_medium", "difficulty": "Medium", "type": "MissionPlayRounds", "kind": "Play", "goal": 3},
    {"id": "gems_hard", "difficulty": "Hard", "type": "MissionExplodeGems", "kind": "ExplodeGems", "goal": 20}
  ]
})";

// The temporary data root is declared first, so it exists before the other members and is
// destroyed after them. The listener counts completions and remembers the last mission's id.
struct MissionsTest : ::testing::Test {
  engine::TempDataRoot data;
  engine::TestWorld world;
  std::shared_ptr<MissionsManager> manager = std::make_shared<MissionsManager>();
  int changed = 0;
  std::string changedId;  // the last completed mission's
  Callback<MissionModel&> onChanged{[this](MissionModel& mission) {
    ++changed;
    changedId = mission.Id;
  }};

  // The members are built before this body runs, so the preferences are reopened with the
  // temporary data root already in place. The seed is set before a test calls Start, because Start
  // already draws missions.
  MissionsTest() {
    engine::PlayerPrefs::ReopenInstance();
    SetDay(t0);
    engine::Random::Shared().InitState(7);
  }
  ~MissionsTest() override { engine::Clock::UseSystemClock(); }

  static void SetDay(long long seconds) { engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(seconds))); }

  // Leaves the stored preferences alone, so a second call loads what the first manager saved. The
  // listener is added after initialization and therefore counts only what happens later.
  void Start(const char* text = PoolText) {
    manager = std::make_shared<MissionsManager>();
    manager->InitializeWith(MissionsManagerConfigModel::FromText(text));
    manager->MissionChanged.AddListener(onChanged);
  }
  MissionModel& Active(MissionDifficulty d) { return *manager->ActiveMissions().at(d); }
  // Empty until something has been saved. The record sits inside the stored text as an escaped
  // string, which is why the searches below look for quotes with a backslash before them.
  static std::string StoredText() { return engine::PlayerPrefs::Instance().GetString("qmu_Missions", ""); }
};

// The sets keep distinct values only, so the sizes prove that the shipped pool uses 38 mission
// types and all three difficulties. A special mode other than Normal means that the search found
// an implemented one.
TEST_F(MissionsTest, ShippedConfigurationReadsWithEveryTypeAndImplementedLevels) {
  auto config = MissionsManagerConfigModel::Load();
  std::set<MissionType> types;
  std::set<MissionDifficulty> difficulties;
  for (const auto& m : config.MissionConfigs) {
    types.insert(m.Type);
    difficulties.insert(m.Difficulty);
  }
  EXPECT_EQ(types.size(), 38u);
  EXPECT_EQ(difficulties.size(), 3u);
  MissionsManager shipped;
  shipped.Initialize();
  EXPECT_NE(shipped.CurrentSpecialGameMode(), GameMode::Normal);
}

TEST_F(MissionsTest, ConfigurationErrorsAreFormatErrors) {
  // The cases fail further and further into the reading: no text, a list as root, no prices for
  // Easy, no replace_coins, and last an unknown mission type. That last one needs full prices, or
  // it would fail before its missions were read.
  for (const char* bad : {"", "[]", R"({"prices": {}})", R"({"prices": {"Easy": {}}, "missions": []})",
                          R"({"prices": {"Easy": {"replace_coins": 1, "complete_gold": []},
                                         "Medium": {"replace_coins": 1, "complete_gold": []},
                                         "Hard": {"replace_coins": 1, "complete_gold": []}},
                              "missions": [{"id": "a", "difficulty": "Easy", "type": "Nope", "kind": 0, "goal": 1}]})"}) {
    EXPECT_THROW(MissionsManagerConfigModel::FromText(bad), engine::FormatException) << bad;
  }
}

TEST_F(MissionsTest, NewStartDrawsOnePerDifficultyAndTheMergeKeepsStoredProgress) {
  Start();
  EXPECT_EQ(manager->Points(), 0);
  EXPECT_EQ(manager->PreviousPoints(), 5);
  ASSERT_EQ(manager->ActiveMissions().size(), 3u);
  EXPECT_EQ(Active(MissionDifficulty::Hard).Id, "gems_hard");
  EXPECT_EQ(Active(MissionDifficulty::Medium).Id, "rounds_medium");
  const std::string easy = Active(MissionDifficulty::Easy).Id;
  // Reported outside a batch, so the count of 3 is saved at once and the next Start can load it.
  manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 3);  // hard counts it
  EXPECT_EQ(Active(MissionDifficulty::Hard).Count(), 3);

  // The stored record, with a mission that left the configuration: merged, dropped, kept.
  Start(R"({"prices": {"Easy": {"replace_coins": 1, "complete_gold": []},
                       "Medium": {"replace_coins": 1, "complete_gold": []},
                       "Hard": {"replace_coins": 1, "complete_gold": []}},
            "missions": [
              {"id": "gems_hard", "difficulty": "Hard", "type": "MissionExplodeGems", "kind": 3, "goal": 20},
              {"id": "new_easy", "difficulty": "Easy", "type": "MissionXpEarn", "kind": 0, "goal": 5},
              {"id": "rounds_medium", "difficulty": "Medium", "type": "MissionPlayRounds", "kind": 5, "goal": 3}]})");
  // The list follows the order of the new configuration, not that of the stored record: gems_hard
  // comes first and keeps its 3, new_easy is added, and the former Easy missions are gone.
  const auto& all = manager->Model().AllMissions;
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Id, "gems_hard");
  EXPECT_EQ(all[0].Count(), 3);
  EXPECT_TRUE(all[0].Active);
  EXPECT_EQ(all[1].Id, "new_easy");
  EXPECT_EQ(Active(MissionDifficulty::Easy).Id, "new_easy");
  EXPECT_EQ(StoredText().find("new_easy"), std::string::npos);  // the merge alone saves nothing
}

TEST_F(MissionsTest, ProgressReachesTheGoalOnceAndSaves) {
  Start();
  MissionModel& hard = Active(MissionDifficulty::Hard);
  // A report that matches no active mission does not mark the record dirty, so nothing is written.
  manager->ProgressTracker().TrackProgress(MissionType::MissionFireMode, 5);  // no mission of that type
  EXPECT_TRUE(StoredText().empty());
  manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 0);
  EXPECT_FALSE(StoredText().empty());  // a report of 0 still marks and saves
  // 500 goes far past the goal of 20, and the count stops there. A Hard mission brings 3 points
  // and raises one change event.
  manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 500);
  EXPECT_EQ(hard.Count(), 20);
  EXPECT_TRUE(hard.Completed());
  EXPECT_FLOAT_EQ(hard.Progress(), 1.0f);
  EXPECT_EQ(manager->Points(), 3);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(changedId, hard.Id);
  // A further report to the finished mission gives neither points nor an event a second time.
  manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 5);
  EXPECT_EQ(manager->Points(), 3);
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(manager->IsDirty());
  EXPECT_NE(StoredText().find(R"(\"_points\":3)"), std::string::npos) << StoredText();
}

// Hard brings 3 points and Medium 2. The special level needs more than 4, so it is still locked at
// 3 and opens at 5, and playing it brings the points from 5 back to 0.
TEST_F(MissionsTest, PointsUnlockTheSpecialLevelAndARoundTakesFive) {
  Start();
  manager->CompleteActiveMission(Active(MissionDifficulty::Hard));
  EXPECT_FALSE(manager->IsSpecialLevelUnlocked());
  manager->CompleteActiveMission(Active(MissionDifficulty::Medium));
  EXPECT_TRUE(manager->IsSpecialLevelUnlocked());
  manager->SpecialLevelPlayed();
  EXPECT_EQ(manager->Points(), 0);
  EXPECT_EQ(manager->PreviousPoints(), 0);
  EXPECT_EQ(manager->Model().NumberSpecialRoundsPlayed, 1);
  // levels [1, 2, 3] with 2 not implemented: after one round the next is 3.
  EXPECT_EQ(manager->CurrentSpecialGameMode(), GameMode::GemsAsCoins);

  // Completing directly pays even for a mission that is already finished, unlike a progress
  // report: twice 3 makes 6, and the round takes 5 and leaves 1.
  for (int i = 0; i < 2; ++i) manager->CompleteActiveMission(Active(MissionDifficulty::Hard));
  manager->SpecialLevelPlayed();
  EXPECT_EQ(manager->Points(), 1);
  // Brings the previous values up to the current ones: the points shown last become 1, and the
  // mission's previous count becomes its goal of 20.
  manager->SynchronizePreviousAnimationCounters();
  EXPECT_EQ(manager->PreviousPoints(), 1);
  EXPECT_EQ(Active(MissionDifficulty::Hard).PreviousCount, 20);
}

// With no modes, or with only modes that are not implemented, the search must still come to an end
// and fall back to Normal.
TEST_F(MissionsTest, SpecialLevelSearchEndsWithoutAnImplementedMode) {
  for (const char* levels : {"[]", "[2, 4, 5]"}) {
    std::string text(PoolText);
    // 9 is the length of "[1, 2, 3]". If that text in the pool changes, find no longer succeeds
    // and replace throws, so the two have to be edited together.
    text.replace(text.find("[1, 2, 3]"), 9, levels);
    Start(text.c_str());
    EXPECT_EQ(manager->CurrentSpecialGameMode(), GameMode::Normal) << levels;
  }
}

// The calendar day in UTC decides, not 24 hours gone by: only three hours lie between completing
// the mission at 22:00 and its replacement at 01:00.
TEST_F(MissionsTest, CompletedMissionIsReplacedOnTheNextUtcDayOnly) {
  Start();
  MissionModel& medium = Active(MissionDifficulty::Medium);
  manager->CompleteActiveMission(medium);
  SetDay(t0 + 3600);  // 23:00 the same UTC day
  manager->OnRoundEnded();
  EXPECT_TRUE(Active(MissionDifficulty::Medium).Completed());
  SetDay(t0 + 3 * 3600);  // 01:00 the next UTC day
  manager->OnRoundEnded();
  // A single-mission difficulty draws the same mission again, reset.
  MissionModel& again = Active(MissionDifficulty::Medium);
  EXPECT_EQ(again.Id, "rounds_medium");
  EXPECT_EQ(again.Count(), 0);
  EXPECT_TRUE(again.Active);
  EXPECT_EQ(again.DateFinished, engine::DateTime::MinValue());
}

TEST_F(MissionsTest, ReplacementDrawsFromTheInactiveEasyMissionsWithTheSharedGenerator) {
  Start();
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    // Each pass has to fetch the active mission again, since the one from the pass before has been
    // replaced.
    MissionModel& easy = Active(MissionDifficulty::Easy);
    // Below each Easy goal (10, 4 and 4), so the mission is unfinished and the zero count of its
    // successor is a real reset.
    easy.SetCount(2);
    MissionModel* next = manager->ReplaceActiveMissionWithNewMission(easy);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Count(), 0);
    seen.insert(next->Id);
    int active = 0;
    // Adds 1 for each active Easy mission. A total of 1 shows that the old mission was switched
    // off when the new one was switched on.
    for (const auto& m : manager->Model().AllMissions) active += m.Active && m.Difficulty() == MissionDifficulty::Easy;
    EXPECT_EQ(active, 1);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"gems_easy", "blue_easy", "red_easy"}));

  // The same seed draws the same sequence.
  auto sequence = [&] {
    // Both sources of difference are removed: the stored record, which would bring back the last
    // active mission, and the generator's state. The seed comes before Start because the first
    // draw takes place there.
    engine::PlayerPrefs::Instance().DeleteKey("qmu_Missions");
    engine::Random::Shared().InitState(99);
    Start();
    std::string ids;
    for (int i = 0; i < 6; ++i) ids += manager->ReplaceActiveMissionWithNewMission(Active(MissionDifficulty::Easy))->Id;
    return ids;
  };
  EXPECT_EQ(sequence(), sequence());
}

TEST_F(MissionsTest, PricesByRange) {
  Start();
  MissionModel& easy = Active(MissionDifficulty::Easy);
  struct Case {
    int count;
    int gold;
  };
  // Depends on which Easy mission was drawn, so the counts below are worked out from the goal
  // instead of being written down.
  const int goal = easy.Goal();
  // (50, 10) and (100, 5): below half costs 10, from half 5, done 0.
  for (Case c : {Case{0, 10}, Case{goal / 2 - (goal % 2 == 0 ? 1 : 0), 10}, Case{(goal + 1) / 2, 5}, Case{goal, 0}}) {
    easy.SetCount(c.count);
    EXPECT_EQ(manager->Prices().GetRequiredGoldForCompleting(easy), c.gold) << c.count << "/" << goal;
  }
  EXPECT_EQ(manager->Prices().GetRequiredCoinsForReplacing(Active(MissionDifficulty::Hard)), 300);
  // Hard has no price ranges in this pool, and without a matching range the price is 0.
  EXPECT_EQ(manager->Prices().GetRequiredGoldForCompleting(Active(MissionDifficulty::Hard)), 0);
}

// The broken text has to be stored before Start, which does the loading. It is then found
// unchanged under a second key, while the manager draws three missions as it does for a new
// player.
TEST_F(MissionsTest, UnreadableStoredMissionsAreKeptAsideAndAFreshStartMade) {
  engine::PlayerPrefs::Instance().SetString("qmu_Missions", "{not json");
  Start();
  EXPECT_EQ(manager->ActiveMissions().size(), 3u);
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("qmu_Missions.unreadable", ""), "{not json");
}

// The setter limits both ends: 7 becomes 5 and -2 becomes 0.
TEST_F(MissionsTest, PreviousPointsClamp) {
  MissionsManagerModel model;
  model.SetPreviousPoints(7);
  EXPECT_EQ(model.PreviousPoints(), 5);
  model.SetPreviousPoints(-2);
  EXPECT_EQ(model.PreviousPoints(), 0);
}

TEST_F(MissionsTest, DeveloperHooks) {
  Start();
  int activated = 0;
  MissionModel* shown = nullptr;
  Callback<MissionModel&> onActivated([&](MissionModel& mission) {
    ++activated;
    shown = &mission;
  });
  manager->CI_MissionActivated.AddListener(onActivated);
  auto easy = manager->CI_GetMissionsWithDiff(MissionDifficulty::Easy);
  ASSERT_EQ(easy.size(), 3u);
  // Picks an Easy mission that is not the active one, so that setting it really changes the active
  // mission.
  MissionModel* other = easy[0] == &Active(MissionDifficulty::Easy) ? easy[1] : easy[0];
  manager->CI_SetMission(*other, true);
  EXPECT_EQ(&Active(MissionDifficulty::Easy), other);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(shown, other);
  // Resetting the active mission also draws a successor, so the event is raised a second time, now
  // with the mission that took its place.
  manager->CI_Reset(*other);
  EXPECT_EQ(activated, 2);
  EXPECT_EQ(shown, &Active(MissionDifficulty::Easy));  // the newly drawn one
}

}  // namespace

namespace {

// A goal of 2 picks the Plural key, and goals of 1 and 0 both pick LowPlural. Types such as
// MissionExplodeGems and MissionXpEarn have a single key without a plural form.
TEST(MissionsInfoHelper, KeysSpritesAndArgumentsFollowTheGoal) {
  struct Case {
    MissionType type;
    int goal;
    const char* key;
  };
  for (Case c : {Case{MissionType::MissionBoostBombUse, 2, "textMissionBoostBombUsePlural_iOS"},
                 Case{MissionType::MissionBoostBombUse, 1, "textMissionBoostBombUseLowPlural_iOS"},
                 Case{MissionType::MissionSpinWheelWood, 0, "textMissionSpinWoodLowPlural_iOS"},
                 Case{MissionType::MissionExplodeGems, 1, "textMissionExplodeGems_iOS"},
                 Case{MissionType::MissionXpEarn, 50, "textMissionEarnXP_iOS"}})
    EXPECT_STREQ(MissionsInfoHelper::DescriptionKey(c.type, c.goal), c.key);
  EXPECT_EQ(MissionsInfoHelper::GetSpriteForMissionType(MissionType::MissionLivesAsk), "MissionLife");
  EXPECT_EQ(MissionsInfoHelper::GetSpriteForMission(nullptr), std::nullopt);
  // Runs over the values 0 to 37, the same 38 types that the shipped configuration has to use, so
  // a type added without a sprite should extend this range too.
  for (int type = 0; type < 38; ++type)
    EXPECT_TRUE(MissionsInfoHelper::GetSpriteForMissionType(static_cast<MissionType>(type))) << type;

  engine::TempDataRoot data;
  LocalizationService::ResetForTests();
  LocalizationService::Instance().Initialize();
  MissionConfigModel five{"five", MissionDifficulty::Easy, MissionType::MissionExplodeGroupsFive,
                          MissionKind::ExplodeGroups, 3, false};
  MissionConfigModel jackpot{"jack", MissionDifficulty::Hard, MissionType::MissionSpinWoodJackpot, MissionKind::Wheel,
                             1, false};
  // 99 lies outside the 38 types and stands for a mission without a text.
  MissionConfigModel outside{"odd", MissionDifficulty::Hard, static_cast<MissionType>(99), MissionKind::Wheel, 1, false};
  MissionModel mission;
  // The mission only points to its configuration, so the configurations have to live at least as
  // long as it does.
  mission.MissionConfigModel = &five;
  EXPECT_EQ(MissionsInfoHelper::GetLocalizedDescriptionTextForMission(mission), "Remove 3 groups of 5 gems");
  mission.MissionConfigModel = &jackpot;
  EXPECT_EQ(MissionsInfoHelper::GetLocalizedDescriptionTextForMission(mission), "Win the wooden wheel's jackpot");
  mission.MissionConfigModel = &outside;
  // rfind with position 0 matches at the start only, so this checks that the text begins with
  // "MISSING:".
  EXPECT_EQ(MissionsInfoHelper::GetLocalizedDescriptionTextForMission(mission).rfind("MISSING:", 0), 0u);
}

}  // namespace

namespace {

// Outside a batch each report saves by itself. Inside one, reports only mark the record dirty, and
// the write comes when the outermost batch is destroyed, which is why the scopes below matter.
TEST_F(MissionsTest, ABatchOfReportsSavesOnceWhenItEndsAndACompletionAtOnce) {
  Start();
  MissionModel& hard = Active(MissionDifficulty::Hard);
  {
    MissionProgressTracker::Batch batch(manager->ProgressTracker());
    manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 2);
    EXPECT_TRUE(manager->IsDirty());
    EXPECT_TRUE(StoredText().empty());  // waits for the batch
    {
      MissionProgressTracker::Batch inner(manager->ProgressTracker());
      manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 1);
    }
    EXPECT_TRUE(StoredText().empty());  // only the outermost batch saves
    manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 500);
    EXPECT_TRUE(hard.Completed());
    EXPECT_NE(StoredText().find(R"(\"_points\":3)"), std::string::npos);  // a completion saves at once
    // The completion has just saved, so this report of 0 marks the record dirty once more. Only
    // then does the check after the scope prove that the end of the batch saves.
    manager->ProgressTracker().TrackProgress(MissionType::MissionExplodeGems, 0);
  }
  EXPECT_FALSE(manager->IsDirty());
  {
    // One of three rounds does not complete the mission, so the stored count of 1 can only come
    // from the save at the end of the batch.
    MissionProgressTracker::Batch batch(manager->ProgressTracker());
    manager->ProgressTracker().TrackProgress(MissionType::MissionPlayRounds, 1);
  }
  EXPECT_FALSE(manager->IsDirty());
  EXPECT_NE(StoredText().find(R"(\"_count\":1)"), std::string::npos) << StoredText();
}

}  // namespace
