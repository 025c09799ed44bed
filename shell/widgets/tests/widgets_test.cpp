/*
 * Checks the countdowns, the progress bar and the small widgets inside a simulated world. The
 * fixture pins the UTC clock, each case builds its objects by hand and fills in their references,
 * and stepping the world then runs starts, updates, tweens and coroutines. Because frames are
 * counted rather than waited for, the cases can look at a moment in the middle of an animation.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/ui/ui_builder.h"
#include "shell/widgets/countdown_timers.h"
#include "shell/widgets/progress_bar.h"
#include "shell/widgets/small_widgets.h"

namespace {

using namespace std::chrono_literals;

struct WidgetTest : ::testing::Test {
  engine::TestWorld world;
  // A fixed moment 50 years of 365 days after the epoch. It must lie well away from the epoch,
  // since a target equal to that means not counting.
  engine::SystemTime now = engine::SystemTime{} + std::chrono::hours(24 * 365 * 50);

  void SetUp() override { engine::Clock::SetUtcNow(now); }
  void TearDown() override { engine::Clock::UseSystemClock(); }

  engine::Ref<CountdownTimerDigitGroup> Group(const std::string& name) {
    auto go = engine::GameObject::Create(name);
    auto group = go->AddComponent<CountdownTimerDigitGroup>();
    group->_amountText = go->AddComponent<engine::Label>();
    return group;
  }
};

TEST_F(WidgetTest, JoinedTimerWritesMinutesUnderAnHourAndUnboundedHoursAbove) {
  auto timer = engine::GameObject::Create("Joined")->AddComponent<CountdownTimerJoined>();
  timer->_hoursMinutesSecondsText = timer->gameObject().AddComponent<engine::Label>();
  struct Case {
    engine::SystemTime::duration before;
    const char* text;
  };
  // 59:59 and 1h sit on either side of the switch to three fields; 72h and 49h show that hours are
  // not reduced to days.
  for (const Case& c : {Case{59min + 59s, "59:59"}, Case{1h, "01:00:00"}, Case{72h, "72:00:00"},
                        Case{49h + 5min + 3s, "49:05:03"}}) {
    timer->StartCounting(now + c.before, nullptr);
    EXPECT_EQ(timer->_hoursMinutesSecondsText->text, c.text);
  }
}

TEST_F(WidgetTest, DigitGroupTimerFillsOnlyTheGroupsItHas) {
  auto timer = engine::GameObject::Create("Timer")->AddComponent<CountdownTimer>();
  timer->_minutesDigitGroup = Group("Minutes");
  timer->_secondsDigitGroup = Group("Seconds");
  // 26 h 3 min 4 s split into 1 day, 2 hours, 3 minutes and 4 seconds; the first two have no group
  // here and are skipped.
  timer->StartCounting(engine::TimeSpan::FromSeconds(26 * 3600 + 3 * 60 + 4), nullptr);
  EXPECT_EQ(timer->_minutesDigitGroup->_amountText->text, "03");
  EXPECT_EQ(timer->_secondsDigitGroup->_amountText->text, "04");
  // Four frames of 0.25 add up to exactly 1.0 in floating point, so the one-second refresh falls
  // on the last of them.
  world.StepFrames(4, 0.25);  // a second later
  EXPECT_EQ(timer->_secondsDigitGroup->_amountText->text, "03");
}

TEST_F(WidgetTest, CompactTimerShowsTheTwoLargestUnitsAndRefreshesAtTheirRate) {
  auto timer = engine::GameObject::Create("New")->AddComponent<CountdownTimerNew>();
  timer->_daysDigitGroup = Group("Days");
  timer->_hoursDigitGroup = Group("Hours");
  timer->_minsDigitGroup = Group("Mins");
  timer->_secDigitGroup = Group("Secs");
  struct Case {
    double seconds;
    bool days, hours, mins, secs;
    int first, second, frequency;
  };
  // The same timer goes through all cases from long to short, so each start must also hide the
  // groups that the one before had shown.
  for (const Case& c : {Case{2 * 86400 + 5 * 3600, true, true, false, false, 2, 5, 3600},
                        Case{5 * 3600 + 7 * 60, false, true, true, false, 5, 7, 60},
                        Case{3 * 60 + 9, false, false, true, true, 3, 9, 1},
                        Case{42, false, false, false, true, -1, 42, 1}}) {
    timer->StartCounting(engine::TimeSpan::FromSeconds(c.seconds), nullptr);
    EXPECT_EQ(timer->_daysDigitGroup->gameObject().activeSelf(), c.days) << c.seconds;
    EXPECT_EQ(timer->_hoursDigitGroup->gameObject().activeSelf(), c.hours) << c.seconds;
    EXPECT_EQ(timer->_minsDigitGroup->gameObject().activeSelf(), c.mins) << c.seconds;
    EXPECT_EQ(timer->_secDigitGroup->gameObject().activeSelf(), c.secs) << c.seconds;
    EXPECT_EQ(timer->updateFrequency, c.frequency) << c.seconds;
    // Picks the smaller of the units on show: hours next to days, minutes next to hours, otherwise
    // seconds.
    const auto& shown = c.days ? timer->_hoursDigitGroup : c.hours ? timer->_minsDigitGroup : timer->_secDigitGroup;
    EXPECT_EQ(shown->_amountText->text, std::to_string(c.second)) << c.seconds;
  }
  // 42 s before: refreshed each second.
  world.StepFrames(4, 0.25);
  EXPECT_EQ(timer->_secDigitGroup->_amountText->text, "41");
}

TEST_F(WidgetTest, ATimerWhoseEndHasPassedCallsBackAtOnceAndIdles) {
  auto timer = engine::GameObject::Create("Joined")->AddComponent<CountdownTimerJoined>();
  timer->_hoursMinutesSecondsText = timer->gameObject().AddComponent<engine::Label>();
  int finished = 0;
  // The end already lies 5 s back, so the callback runs inside StartCounting, without a single
  // frame.
  timer->StartCounting(now - 5s, [&] { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(timer->IsCounting());

  auto span = engine::GameObject::Create("Timer")->AddComponent<CountdownTimer>();
  // Refreshes come about once a second: the first finds roughly 0.5 s left, the second finds the
  // end passed and calls back. 200 frames are over 3 s, enough for both.
  span->StartCounting(engine::TimeSpan::FromSeconds(1.5), [&] { ++finished; });
  world.StepFrames(200);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(span->IsCounting());
  span->StartCounting(engine::TimeSpan::FromSeconds(10), [&] { ++finished; });
  span->StopCounting();
  // 700 frames run past the 10 s target, so an unchanged count shows that StopCounting dropped the
  // callback as well.
  world.StepFrames(700);
  EXPECT_EQ(finished, 2);
}

TEST_F(WidgetTest, ADigitGroupWritesTheSameAmountOnce) {
  auto group = Group("Minutes");
  group->UpdateText(7, true);
  EXPECT_EQ(group->_amountText->text, "07");
  // Changed behind the group's back, so that a repeated write would show up in the text.
  group->_amountText->text = "changed";
  group->UpdateText(7, true);
  EXPECT_EQ(group->_amountText->text, "changed");
  group->UpdateText(7, false);  // same amount: still once
  group->UpdateText(12, false);
  EXPECT_EQ(group->_amountText->text, "12");
}

TEST_F(WidgetTest, AnAnimatedDropWrapsThroughAFullBarAndReportsAtTheEnd) {
  auto go = engine::GameObject::Create("Bar");
  auto bar = go->AddComponent<ProgressBar>();
  bar->_progressBarTxt = go->AddComponent<engine::Label>();
  // The fill gets an object of its own; its anchor is what the clamping check at the end reads.
  bar->_progressBarRect = engine::Ref<engine::RectTransform>(&engine::RectOf(*engine::GameObject::Create("Fill")));
  int changes = 0;
  bar->ProgressHasChanged.AddListener([&](ProgressBar*) { ++changes; });
  bar->Configure(0.8f, "8/10");
  EXPECT_EQ(changes, 0);
  bar->SetProgress(0.3f, "3/10", true);
  // The first step runs from 0.8 to 1 over one second, so halfway the value lies above the old
  // fill although the target is lower.
  world.StepFrames(30);  // 0.5 s: filling up
  EXPECT_GT(bar->progressFill(), 0.8f);
  world.StepFrames(33);  // 1.05 s: dropped to empty, waiting for 1.1 s
  EXPECT_FLOAT_EQ(bar->progressFill(), 0.f);
  // The second step starts at 1.1 s and lasts 1 s. At 2.05 s it is still running, so the change
  // event must not have come yet.
  world.StepFrames(60);  // 2.05 s
  EXPECT_EQ(changes, 0);
  world.StepFrames(4);  // 2.1 s
  EXPECT_FLOAT_EQ(bar->progressFill(), 0.3f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bar->Text(), "3/10");

  // Without animation the event is sent during the call. The stored fill keeps 1.4, while the
  // anchor is clamped to 1 so that the bar cannot outgrow its frame.
  bar->SetProgress(1.4f, "", false);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(bar->progressFill(), 1.4f);
  EXPECT_FLOAT_EQ(bar->_progressBarRect->anchorMax.x, 1.f);
}

TEST_F(WidgetTest, PressingTheThirdStarLightsThreeAndSetsTheValue) {
  auto go = engine::GameObject::Create("Rating");
  auto rating = go->AddComponent<Rating>();
  rating->_onImage = engine::Sprite::Create(engine::Texture(4, 4));
  rating->_offImage = engine::Sprite::Create(engine::Texture(4, 4));
  for (int i = 0; i < 5; ++i) {
    auto star = engine::GameObject::Create("Star");
    star->AddComponent<engine::Image>();
    rating->_ratingBtnList.push_back(star->AddComponent<engine::Button>());
  }
  // Start attaches the click listeners to the buttons in the list, so the list has to be filled
  // before this step and the press has to come after it.
  world.Step();
  rating->_ratingBtnList[2]->onClick.Invoke();
  EXPECT_EQ(rating->RatingValue, 2);
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(rating->_ratingBtnList[j]->GetComponent<engine::Image>()->sprite, j <= 2 ? rating->_onImage : rating->_offImage);
}

TEST_F(WidgetTest, ASecondSlideWhileOneRunsIsIgnored) {
  auto go = engine::GameObject::Create("Title");
  // Called for its effect: the slide looks up its rect and label in Awake, so both must be on the
  // object before it is added.
  engine::RectOf(*go);
  go->AddComponent<engine::Label>()->text = "Weekly";
  auto slide = go->AddComponent<TextSlideAnimation>();
  EXPECT_TRUE(slide->ExecuteAsync("League", 100.f, 0.5f));
  EXPECT_TRUE(slide->AreNavigationAnimationsRunning());
  EXPECT_FALSE(slide->ExecuteAsync("Team battle", 100.f, 0.5f));
  // 40 frames are about 0.67 s, longer than the two 0.25 s halves of the slide.
  world.StepFrames(40);
  EXPECT_FALSE(slide->AreNavigationAnimationsRunning());
  EXPECT_EQ(go->GetComponent<engine::Label>()->text, "League");
}

TEST_F(WidgetTest, AToggleButtonWithoutItsLabelFailsAtStart) {
  auto go = engine::GameObject::Create("Toggle");
  go->AddComponent<engine::Toggle>();
  auto button = go->AddComponent<ToggleButton>();
  // Reading and writing the text both tolerate the missing label; only Start insists on it.
  EXPECT_EQ(button->Text(), "");
  button->SetText("ignored");
  // Start throws during this step; the exception ends up in the world's log, which is why the
  // message is looked for there.
  world.Step();
  bool named = false;
  for (const auto& m : world.log().Messages(engine::LogType::Exception))
    named |= m.find("Button text property is empty. Please drag a GlyphText component to the ToggleButton component.") !=
             std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
