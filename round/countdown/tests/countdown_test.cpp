/*
 * Checks the countdown against a board clock that the tests advance by hand. The table test feeds
 * fixed times into IngameTimeInfo and compares its flags, precise values and whole seconds. The
 * CountdownBoard tests run a bound round: Start sets the limit and unpauses the flow, Play adds
 * frames of 1/64 s, and the recorder, bound as the lucky boost system, keeps the time and pause
 * events it receives. Bindings and Engine::time are shared by the whole process, so SetUp and
 * TearDown reset both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "puzzle_engine/clock/engine.h"
#include "round/countdown/bind_countdown_features.h"

namespace {

// Passed time rounds up while a half second of bonus goes to the even number: 0.5 s passed reads
// 1, but a bonus of 2.5 reads 2 and one of 3.5 reads 4. Without bonus the combined value stops at
// 0 where the plain countdown goes on to -1.
TEST(IngameTimeInfoTest, countdowns_flags_and_whole_seconds) {
  struct Row {
    float passed;
    int limit;
    float bonus;
    bool timeLeft, endless, gained;
    float countdown, withBonus;
    int countdownSeconds, withBonusSeconds, bonusSeconds, passedSeconds;
  };
  const Row rows[] = {
      {0.f, 60, 0.f, true, false, false, 60.f, 60.f, 60, 60, 0, 0},
      {0.5f, 60, 0.f, true, false, false, 59.5f, 59.5f, 60, 60, 0, 1},
      {10.f, 60, 5.f, true, false, true, 50.f, 55.f, 50, 55, 5, 10},
      {2.f, 60, 5.f, true, false, true, 58.f, 60.f, 58, 60, 5, 2},  // shown capped at the limit
      {62.f, 60, 5.f, true, false, true, -2.f, 3.f, -2, 3, 5, 62},  // the bonus prolongs play
      {65.f, 60, 5.f, false, false, true, -5.f, 0.f, -5, 0, 5, 65},
      {61.f, 60, 0.f, false, false, false, -1.f, 0.f, -1, 0, 0, 61},
      {3.f, -1, 2.5f, true, true, true, -1.f, -1.f, -1, -1, 2, 3},  // 2.5 -> 2
      {3.f, -1, 3.5f, true, true, true, -1.f, -1.f, -1, -1, 4, 3},
  };
  for (const Row& r : rows) {
    // The trace puts the row's input into the failure text, as the rows have no names.
    SCOPED_TRACE(::testing::Message() << r.passed << " of " << r.limit << " + " << r.bonus);
    const IngameTimeInfo t(r.passed, r.limit, r.bonus);
    EXPECT_EQ(t.IsTimeLeft(), r.timeLeft);
    EXPECT_EQ(t.IsEndless(), r.endless);
    EXPECT_EQ(t.HasGainedBonusTime(), r.gained);
    EXPECT_FLOAT_EQ(t.CountdownTimePrecise(), r.countdown);
    EXPECT_FLOAT_EQ(t.CountdownAndBonusTimePrecise(), r.withBonus);
    EXPECT_EQ(t.CountdownTimeInSeconds(), r.countdownSeconds);
    EXPECT_EQ(t.CountdownAndBonusTimeInSeconds(), r.withBonusSeconds);
    EXPECT_EQ(t.TimeBonusInSeconds(), r.bonusSeconds);
    EXPECT_EQ(t.TimePassedInSeconds(), r.passedSeconds);
    EXPECT_EQ(t.TimeLimitInSeconds(), r.limit);
  }
}

}  // namespace

// Records every time event with the seconds left and what the round flags were when the
// pause event arrived.
class RecordingLuckyBoostSystem : public LuckyBoostSystem {
 public:
  std::vector<IngameTimeInfo> times;
  std::vector<std::string> pauseSeen;
  // Both pointers may stay null; the recorded text then simply lacks that part.
  Round* round = nullptr;
  EnterPauseMenuView* button = nullptr;
  void OnUpdateGameTime(const IngameTimeInfo& time) override { times.push_back(time); }
  // Reads the flags inside the event call, so the text shows which changes the pause switch had
  // already made by then.
  void OnGamePauseStateChanged(bool paused) override {
    std::string seen = paused ? "pause" : "resume";
    if (round) seen += round->playing ? " playing" : " stopped";
    if (button && button->_pauseButton) seen += button->_pauseButton->interactable ? " button-on" : " button-off";
    pauseSeen.push_back(seen);
  }
};


GAME_TYPE_NAME(RecordingLuckyBoostSystem, "RecordingLuckyBoostSystem")

namespace {

// Holds one bound round. A test calls Start with its limit before it plays; some tests call SetUp
// again to get a second round within the same test.
struct CountdownBoard : ::testing::Test {
  engine::TestWorld world;
  std::shared_ptr<Events> events;
  std::shared_ptr<TimeBasedObjectiveFeature> countdown;
  std::shared_ptr<RoundFlow> flow;
  std::shared_ptr<RecordingLuckyBoostSystem> recorder;

  void SetUp() override {
    Injector::ResetForTests();
    BindCountdownFeatures();
    Injector::Bind<LuckyBoostSystem, RecordingLuckyBoostSystem>();
    // Starting at 100 instead of 0 shows that only differences of the clock count: a countdown
    // that read the clock itself would begin with 100 s passed.
    Engine::time = 100.f;
  }
  void Start(int roundTime) {
    // The limit has to be set before LevelInitialized, because the countdown reads RoundTime just
    // once, when the level is initialized.
    Injector::Get<LevelConfigModel>()->RoundTime = roundTime;
    events = Injector::Get<Events>();
    countdown = std::static_pointer_cast<TimeBasedObjectiveFeature>(Injector::Get<TimeBasedObjectiveSystem>());
    flow = std::static_pointer_cast<RoundFlow>(Injector::Get<QuillowmereFlow>());
    recorder = std::static_pointer_cast<RecordingLuckyBoostSystem>(Injector::Get<LuckyBoostSystem>());
    recorder->round = Injector::Get<Round>().get();
    events->LevelInitialized();
    // The flow starts out paused. Lifting the pause raises the pause event, which makes the
    // countdown drop the next frame's difference.
    flow->SetPauseMode(false);
    // The first frame after play begins only takes the board clock as its reference.
    Engine::time += 1.f / 64.f;
    countdown->OnPostGameUpdate();
  }
  void TearDown() override {
    events.reset();
    countdown.reset();
    flow.reset();
    recorder.reset();
    Injector::ResetForTests();
    Engine::time = 0.f;
  }
  // Board frames of 1/64 s (exact in float) for that many seconds; the countdown runs
  // after each.
  void Play(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 16 frames, 54.875 s gives 3512.
    const int frames = static_cast<int>(seconds * 64.f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Engine::time += 1.f / 64.f;
      countdown->OnPostGameUpdate();
    }
  }
  // Seconds left with the bonus included, capped at the limit.
  int Left() const { return countdown->Time().CountdownAndBonusTimeInSeconds(); }
};

TEST_F(CountdownBoard, a_minute_counts_down_with_one_event_per_whole_second) {
  Start(60);
  EXPECT_TRUE(countdown->IsTimerAvailable());
  EXPECT_EQ(Left(), 60);
  Play(0.5f);
  ASSERT_EQ(recorder->times.size(), 1u);  // entering the first second announces 1
  EXPECT_EQ(recorder->times[0].TimePassedInSeconds(), 1);
  // 30.5 s have passed, which reads as second 31, while the 29.5 s left read as 30.
  Play(30.f);
  EXPECT_EQ(recorder->times.size(), 31u);
  EXPECT_EQ(Left(), 30);
  // 59.75 s passed: a quarter second is left and still shows as 1.
  Play(29.25f);
  EXPECT_EQ(Left(), 1);
  EXPECT_TRUE(countdown->Time().IsTimeLeft());
  EXPECT_EQ(recorder->times.size(), 60u);
  Play(0.5f);
  EXPECT_EQ(Left(), 0);
  EXPECT_FALSE(countdown->Time().IsTimeLeft());
  // Events do not stop at the limit: 60.25 s enters second 61.
  EXPECT_EQ(recorder->times.size(), 61u);
}

TEST_F(CountdownBoard, a_bonus_shows_at_once_capped_and_prolongs_play) {
  Start(60);
  Play(10.f);
  const std::size_t before = recorder->times.size();
  countdown->IncreaseTimeBonus(5.f);
  ASSERT_EQ(recorder->times.size(), before + 1);  // raised at once
  EXPECT_EQ(recorder->times.back().CountdownAndBonusTimeInSeconds(), 55);
  // Now at 64.875 s, an eighth of a second before the prolonged end.
  Play(54.875f);
  EXPECT_TRUE(countdown->Time().IsTimeLeft());
  Play(0.25f);
  EXPECT_FALSE(countdown->Time().IsTimeLeft());  // ends at 65 s passed

  // A second round on fresh bindings; Start replaces the pointers kept from the first.
  Injector::ResetForTests();
  SetUp();
  Start(60);
  Play(2.f);
  countdown->IncreaseTimeBonus(-5);  // counts as +5
  EXPECT_FLOAT_EQ(countdown->Time().CountdownAndBonusTimePrecise(), 60.f);  // not 63
  // At 4.875 s the sum is 60.125, so the cap still holds; it lets go once more than the 5 s of
  // bonus have passed.
  Play(2.875f);
  EXPECT_FLOAT_EQ(countdown->Time().CountdownAndBonusTimePrecise(), 60.f);
  Play(0.25f);  // 5.125 s passed
  EXPECT_FLOAT_EQ(countdown->Time().CountdownAndBonusTimePrecise(), 59.875f);
  const std::size_t events = recorder->times.size();
  countdown->UpdateTimeInfo(30.f);  // rebuilds without an event
  EXPECT_FLOAT_EQ(countdown->Time().CountdownAndBonusTimePrecise(), 35.f);
  EXPECT_EQ(recorder->times.size(), events);
}

TEST_F(CountdownBoard, paused_time_never_counts) {
  Start(60);
  Play(20.f);
  flow->SetPauseMode(true);
  EXPECT_TRUE(flow->Paused());
  EXPECT_FALSE(flow->IsPlaying());
  // This frame returns early, since the round's playing flag is off.
  countdown->OnPostGameUpdate();
  Engine::time += 30.f;  // the board clock jumps on the first frame after the pause
  flow->SetPauseMode(false);
  // The value rounds to exactly one frame.
  Play(1.f / 64.f);  // takes the new reference, adds nothing
  EXPECT_EQ(Left(), 40);
  EXPECT_FLOAT_EQ(countdown->Time().CountdownAndBonusTimePrecise(), 40.f);
  Play(1.f);
  EXPECT_EQ(Left(), 39);
}

TEST_F(CountdownBoard, no_timer_no_advance_and_no_event) {
  // Both -1 and 0 switch the timer off, as only a limit above 0 makes it available.
  for (int limit : {-1, 0}) {
    SetUp();
    Start(limit);
    EXPECT_FALSE(countdown->IsTimerAvailable());
    Play(5.f);
    EXPECT_TRUE(recorder->times.empty()) << limit;
    TearDown();
  }
  // Leaves a started round for the fixture's own TearDown, since the loop has already torn down
  // its rounds.
  SetUp();
  Start(60);
}

TEST_F(CountdownBoard, the_pause_switch_raises_its_event_before_the_round_and_the_button_change) {
  // The view has to exist before Start fetches the flow that switches its button.
  auto buttonObject = engine::GameObject::Create("Pause");
  auto view = buttonObject->AddComponent<EnterPauseMenuView>();
  view->_pauseButton = buttonObject->AddComponent<engine::Button>();
  Start(60);
  recorder->button = Injector::Get<EnterPauseMenuView>().get();
  ASSERT_EQ(recorder->button, view.Get());
  // Start has already recorded its own resume, which is not part of the sequence compared below.
  recorder->pauseSeen.clear();
  flow->SetPauseMode(true);
  EXPECT_FALSE(Injector::Get<Round>()->playing);
  EXPECT_FALSE(view->_pauseButton->interactable);
  flow->SetPauseMode(false);
  EXPECT_TRUE(Injector::Get<Round>()->playing);
  EXPECT_TRUE(view->_pauseButton->interactable);
  EXPECT_EQ(recorder->pauseSeen, (std::vector<std::string>{"pause playing button-on", "resume stopped button-off"}));
}

}  // namespace
