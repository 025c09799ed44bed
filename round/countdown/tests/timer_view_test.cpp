/*
 * Drives a TimerView directly with seconds and checks its text, bar, sprite and countdown sound.
 * The fixture builds the view with two progress states, a fallback sprite and an audio source, and
 * each test calls Init or the update methods in the order a round would. No countdown runs here,
 * so the tests pass the time left themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "round/countdown/timer_view.h"

namespace {

using engine::Sprite;

// The sprites are told apart by pointer, so each call has to make a new one.
std::shared_ptr<const Sprite> Plain(int width) { return Sprite::Create(engine::Texture(width, 2)); }

struct TimerViewTest : ::testing::Test {
  engine::TestWorld world;
  engine::Ref<TimerView> view;
  std::shared_ptr<const Sprite> calm = Plain(2), hurry = Plain(3), fallback = Plain(4);

  TimerViewTest() {
    auto go = engine::GameObject::Create("Timer");
    view = go->AddComponent<TimerView>();
    view->_timeText = go->AddComponent<engine::Label>();
    auto bar = engine::GameObject::Create("Bar");
    bar->transform().SetParent(&go->transform());
    view->_progressBarRect = bar->AddComponent<engine::RectTransform>();
    view->_progressSprite = bar->AddComponent<engine::Image>();
    view->_defaultProgressSprite = fallback;
    // Order matters: the view takes the start of the sound window from the second entry's upper
    // end, here 10.
    view->_progressStates = {{calm, {11, 60}}, {hurry, {1, 10}}};
    auto sound = go->AddComponent<engine::AudioSource>();
    // Silence will do, as the tests only ask whether the source plays and at which position.
    sound->clip = engine::AudioClip::FromMono("Countdown", std::vector<float>(48000 * 12, 0.f));
    view->_countdownAudioSource = sound;
    world.Step();
  }
};

TEST_F(TimerViewTest, text_bar_and_sprite_follow_the_seconds_left) {
  view->Init(true, IngameTimeInfo(0.f, 60, 0.f));
  EXPECT_EQ(view->_timeText->text, "60");
  EXPECT_FLOAT_EQ(view->_progressBarRect->anchorMax.x, 1.f);
  EXPECT_EQ(view->_progressSprite->sprite, calm);
  // Whole seconds go first because the precise update redraws the bar and picks the sprite by
  // them; 15 of 60 gives 0.25.
  view->UpdateTimeRounded(15);
  view->UpdateTimePrecise(15.f);
  EXPECT_EQ(view->_timeText->text, "15");
  EXPECT_FLOAT_EQ(view->Progress(), 0.25f);
  EXPECT_FLOAT_EQ(view->_progressBarRect->anchorMax.x, 0.25f);
  view->UpdateTimeRounded(9);
  view->UpdateTimePrecise(9.f);
  EXPECT_EQ(view->_progressSprite->sprite, hurry);
  view->UpdateTimeRounded(0);
  // -1 / 60 would be negative, so the progress is clamped to 0.
  view->UpdateTimePrecise(-1.f);
  EXPECT_EQ(view->_progressSprite->sprite, fallback);  // no state holds 0
  EXPECT_FLOAT_EQ(view->Progress(), 0.f);
  EXPECT_EQ(view->TimeProgress(), 0);
}

TEST_F(TimerViewTest, a_round_without_timer_hides_the_view) {
  view->Init(false, IngameTimeInfo(0.f, IngameTimeInfo::NoTimeLimit, 0.f));
  EXPECT_FALSE(view->gameObject().activeSelf());
  view->UpdateTimePrecise(3.f);
  EXPECT_FLOAT_EQ(view->_progressBarRect->anchorMax.x, 1.f);
}

TEST_F(TimerViewTest, the_countdown_sound_is_locked_to_the_last_ten_seconds) {
  view->Init(true, IngameTimeInfo(0.f, 60, 0.f));
  auto& sound = *view->_countdownAudioSource;
  // 10.5 rounds up to 11, which is still outside the window.
  view->UpdateTimePrecise(10.5f);
  EXPECT_FALSE(sound.isPlaying());
  view->UpdateTimePrecise(10.f);
  ASSERT_TRUE(sound.isPlaying());
  EXPECT_NEAR(sound.time(), 0.f, 0.01f);
  view->UpdateTimePrecise(8.f);  // 2 s into the clip
  EXPECT_NEAR(sound.time(), 2.f, 0.01f);
  view->GamePaused(true);
  EXPECT_FALSE(sound.isPlaying());
  view->GamePaused(false);
  EXPECT_TRUE(sound.isPlaying());
  // Init leaves the sound running; the update with 30 s stops it.
  view->Init(true, IngameTimeInfo(0.f, 60, 0.f));
  view->UpdateTimePrecise(30.f);  // outside the window again
  EXPECT_FALSE(sound.isPlaying());
}

// Missing sprites are reported before ranges. The range check ends at its first hit, {10, 10}, so
// {20, 5} adds no message.
TEST_F(TimerViewTest, faulty_progress_states_are_reported) {
  view->_progressStates = {{nullptr, {0, 10}}, {hurry, {10, 10}}, {calm, {20, 5}}};
  view->ValidateProgressStates();
  const auto errors = world.log().Messages(engine::LogType::Error);
  EXPECT_EQ(errors, (std::vector<std::string>{"Found ProgressBarViewState element with empty/unassigned/missing progress sprite",
                                               "Incorrect TimeRange! Time(x >= y)"}));
}

}  // namespace
