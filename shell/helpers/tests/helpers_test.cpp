/*
 * Runs the label amount helpers, the sprite database and the animation sequencer inside a
 * simulated world. Each test creates the world before its objects and then steps it by hand, so
 * the state between two frames can be checked. The sequencer tests share a fixture with two
 * one-second clips whose x ranges do not overlap, so the position alone tells which clip is
 * playing.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/core/transform.h"
#include "shell/helpers/animation_sequencer.h"
#include "shell/helpers/sprite_database.h"
#include "shell/helpers/text_utils.h"
#include "shell/localization/localization_service.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

TEST(TextUtilsTest, equal_amounts_only_write_the_grouped_amount) {
  engine::TestWorld world;
  auto label = engine::GameObject::Create("Amount")->AddComponent<engine::Label>();
  auto go = engine::GameObject::Create("Host");
  auto host = go->AddComponent<engine::Behaviour>();
  host->StartCoroutine(TextUtils::AnimateAmountChange(label, 1500, 1500, 1.f));
  EXPECT_EQ(label->text, "1,500");
  // A marker text: if a tween had been started, one of its updates would overwrite it during the
  // frames below.
  label->text = "changed";
  world.StepFrames(90);
  EXPECT_EQ(label->text, "changed");  // no tween runs
}

// The start amount is there before any frame is stepped, since the coroutine runs to its end
// inside StartCoroutine.
TEST(TextUtilsTest, a_count_up_reaches_its_end_in_its_duration_writing_grouped_integers) {
  engine::TestWorld world;
  auto label = engine::GameObject::Create("Amount")->AddComponent<engine::Label>();
  auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  auto handle = host->StartCoroutine(TextUtils::AnimateAmountChange(label, 0, 1000, 0.5f));
  EXPECT_EQ(label->text, "0");
  EXPECT_TRUE(handle->IsDone());  // ends at once, the tween runs on
  std::vector<std::string> seen;
  // 40 steps of 1/60 s make about 0.67 s, enough to pass the 0.5 s duration.
  for (int frame = 0; frame < 40; ++frame) {
    world.Step(1.0 / 60.0);
    seen.push_back(label->text);
  }
  EXPECT_EQ(label->text, "1,000");
  // At least one text must lie between the two ends; a jump straight from 0 to 1,000 would fail
  // here.
  bool between = false;
  for (const auto& text : seen) between |= text != "0" && text != "1,000";
  EXPECT_TRUE(between);
  TextUtils::FormatScore(*label, 1234567);
  EXPECT_EQ(label->text, "1,234,567");
}

TEST(SpriteDatabaseTest, the_last_instance_made_is_the_current_one) {
  engine::TestWorld world;
  auto first = engine::GameObject::Create("A")->AddComponent<SpriteDatabase>();
  EXPECT_EQ(SpriteDatabase::Instance(), first.Get());
  // The first instance is still alive, so this shows that Awake replaces the current one without
  // asking.
  auto second = engine::GameObject::Create("B")->AddComponent<SpriteDatabase>();
  EXPECT_EQ(SpriteDatabase::Instance(), second.Get());
}

struct SequencerTest : ::testing::Test {
  // Declared first, so the world exists before the object is created and is destroyed after the
  // references to it.
  engine::TestWorld world;
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Sequenced");
  engine::Ref<engine::Animation> anim;

  SequencerTest() {
    // The clips are in place before a test adds the sequencer, because its Start collects their
    // names once.
    anim = go->AddComponent<engine::Animation>();
    // "first" moves x from 1 to 2, "second" from 10 to 20; each lasts 1 s.
    for (auto [name, from] : {std::pair{"first", 1.f}, std::pair{"second", 10.f}}) {
      auto clip = std::make_shared<AnimationClip>(name);
      clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0.f, from, 1.f, from * 2));
      anim->AddClip(clip);
    }
  }
  float X() { return go->transform().localPosition.x; }
};

TEST_F(SequencerTest, clips_play_in_order_from_the_posed_start) {
  // Outside the range of both clips, so an x near 1 can only come from the first clip's pose.
  go->transform().localPosition = {-5.f, 0.f, 0.f};
  auto sequencer = go->AddComponent<AnimationSequencer>();
  // A step of zero length lets Start run without moving the clip on, so x is still at its start
  // value.
  world.Step(0.0);
  EXPECT_EQ(sequencer->animNames, (std::vector<std::string>{"first", "second"}));
  EXPECT_NEAR(X(), 1.f, 0.05f);
  // 30 frames end inside the first clip; the 45 after them lead past its end into the second.
  world.StepFrames(30);
  EXPECT_TRUE(anim->IsPlaying("first"));
  world.StepFrames(45);
  EXPECT_TRUE(anim->IsPlaying("second"));
  EXPECT_GT(X(), 10.f);
}

TEST_F(SequencerTest, re_enabling_restarts_at_the_first_clip) {
  auto sequencer = go->AddComponent<AnimationSequencer>();
  world.StepFrames(75);
  ASSERT_TRUE(anim->IsPlaying("second"));
  // No frame passes between the two calls: OnEnable itself stops the second clip and queues both
  // again.
  sequencer->SetEnabled(false);
  sequencer->SetEnabled(true);
  EXPECT_TRUE(anim->IsPlaying("first"));
  EXPECT_FALSE(anim->IsPlaying("second"));
}

TEST_F(SequencerTest, enabled_before_its_first_start_it_plays_once_from_the_start) {
  auto sequencer = go->AddComponent<AnimationSequencer>();
  sequencer->SetEnabled(false);
  sequencer->SetEnabled(true);  // not started yet: nothing plays
  EXPECT_FALSE(anim->isPlaying());
  world.Step();
  EXPECT_TRUE(anim->IsPlaying("first"));
  // Long enough for both clips to play once. Had enabling queued them as well as Start, more clips
  // would still be playing.
  world.StepFrames(150);
  EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
