// The score cue's sampling and writes, and the lightning trail's timing, on the stepper.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/particles/trail_renderer.h"
#include "engine/ui/label.h"
#include "meta/score_result/fx_lightning_controller.h"
#include "meta/score_result/score_cue_animation.h"
#include "shell/localization/localization_service.h"

namespace {

// The whole part of the progress picks a stage and the fraction blends towards the next one. In
// {0, 1, 4}, progress 1.5 gives 1 + 0.5 * 3 = 2.5, which goes to the even 2; 1.25 gives 1.75 and
// also rounds to 2; 0.5 gives 0.5 and goes to 0. Progress outside the list yields its first or
// last value.
TEST(ScoreCue, SamplesBetweenStagesClampsAtTheEndsAndHalvesGoToEven) {
  const std::vector<std::int32_t> two{1000, 1300}, three{0, 1, 4};
  struct Case {
    const std::vector<std::int32_t>* values;
    float progress;
    std::int32_t score;
  };
  for (const Case& c : {Case{&two, 0.f, 1000}, Case{&two, 0.5f, 1150}, Case{&two, 1.f, 1300}, Case{&two, 7.f, 1300},
                        Case{&two, -2.5f, 1000}, Case{&three, 0.5f, 0}, Case{&three, 1.5f, 2}, Case{&three, 1.25f, 2}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(ScoreCueAnimation::SampleList(*c.values, c.progress), c.score);
  }
  EXPECT_EQ(ScoreCueAnimation()._scoreValues, (std::vector<std::int32_t>{500000, 750000, 1000000, 1100000}));
}

// The text "mine" is a marker: it survives only while the cue leaves the label alone, so a write
// on an unchanged progress would show up.
TEST(ScoreCue, WritesTheLabelOnlyWhenTheProgressChanges) {
  engine::TestWorld world;
  LocalizationService::Instance().Initialize();
  auto object = engine::GameObject::Create("Score");
  auto label = object->AddComponent<engine::Label>();
  auto cue = object->AddComponent<ScoreCueAnimation>();
  cue->_label = label;
  cue->Configure({1000, 1300});
  cue->_scoreProgress = 0.5f;
  world.StepFrames(1);
  EXPECT_EQ(label->text, "1,150");
  label->text = "mine";
  world.StepFrames(3);
  EXPECT_EQ(label->text, "mine");  // unchanged progress: nothing written
  cue->_scoreProgress = 1.f;
  world.StepFrames(1);
  EXPECT_EQ(label->text, "1,300");
}

TEST(Lightning, FliesForItsMoveTimeFadesAndIsSwitchedOffAfterMoveAndFade) {
  engine::TestWorld world;  // 60 frames a second
  auto holder = engine::GameObject::Create("Lightning");
  // The holder stays inactive while it is wired up, so that the flight starts at the
  // SetActive(true) below, with its start, target and trail already set.
  holder->SetActive(false);
  auto start = engine::GameObject::Create("Start");
  auto target = engine::GameObject::Create("Target");
  start->transform().SetPosition({0, 0, 0});
  target->transform().SetPosition({3, 2, 0});
  auto effect = engine::GameObject::Create("Trail");
  effect->transform().SetParent(&holder->transform(), false);
  auto trail = effect->AddComponent<engine::TrailRenderer>();
  auto controller = holder->AddComponent<FXLightning::FXLightningController>();
  controller->trailEffectTransform = effect;
  controller->trailRenderer = trail;
  controller->trailStartTransform = start;
  controller->trailTargetTransform = target;
  controller->Configure();
  // The delay is the move time plus the fade time, here 1 + 1 = 2.
  EXPECT_FLOAT_EQ(trail->time, 1.f);
  EXPECT_FLOAT_EQ(controller->trailTurnOffDelay, 2.f);

  holder->SetActive(true);  // enabling plays one flight
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(trail->emitting);
  world.StepFrames(30);
  const auto mid = effect->transform().position();
  // Half a second into the one-second flight, the wide bounds ask only that the trail is well
  // under way, without fixing its easing.
  EXPECT_GT(mid.x, 0.5f);
  EXPECT_LT(mid.x, 2.5f);
  world.StepFrames(31);  // the flight's second is over
  EXPECT_NEAR(effect->transform().position().x, 3.f, 1e-4);
  EXPECT_NEAR(effect->transform().position().y, 2.f, 1e-4);
  EXPECT_FALSE(trail->emitting);
  // Frames are counted from the enabling: 30 + 31 + 110 = 171 frames are 2.85 s, and 15 more make
  // 3.1 s. The switch-off at 3 s, the flight's 1 s plus the delay of 2 s, lies between the two
  // checks.
  world.StepFrames(110);
  EXPECT_TRUE(effect->activeSelf());  // still fading
  world.StepFrames(15);
  EXPECT_FALSE(effect->activeSelf());  // 2 s after the flight: back at the start, off
  EXPECT_NEAR(effect->transform().position().x, 0.f, 1e-4);

  // The move time stays 1, so the delay becomes 1 + 0.25 = 1.25.
  controller->trailFadeTime = 0.25f;  // the settings apply on the next pass
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(trail->time, 0.25f);
  EXPECT_FLOAT_EQ(controller->trailTurnOffDelay, 1.25f);
}

}  // namespace
