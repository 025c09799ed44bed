/*
 * Checks sprite animation against engine time: which frames appear, in what order, how far apart,
 * and when a run counts as completed. A fixture builds one renderer with one animation set, and
 * its stepping method logs each change of sprite with its time, which the tests compare with the
 * expected sequence. The last tests pin the sorting-layer numbers and show that the layer mark on
 * a setting does not alter its JSON form.
 */
#include "puzzle_engine/presentation/sprite_anim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/test_world.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"

namespace {

using Type = SpriteAnim::AnimationType;

// A renderer with a SpriteAnim over numbered frames; the log lists the frames shown with
// the engine time they appeared at.
struct AnimFixture {
  // Eighths of a second are exact in binary floating point, so summed steps give exact times. The
  // default pass of one second takes 8 steps.
  engine::TestWorld world{0.125};
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Anim");
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<SpriteAnim> anim;
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  std::vector<int> shown;
  std::vector<float> times;
  int completed = 0;

  AnimFixture(int frameCount, Type type, int iterations = 1, float loopDelay = 0.f, float duration = 1.f) {
    auto texture = std::make_shared<engine::Texture>(2, 2);
    for (int i = 0; i < frameCount; ++i) frames.push_back(engine::Sprite::Create(texture));
    renderer = object->AddComponent<engine::SpriteRenderer>();
    SpriteAnim added;
    // Autoplay has to be off before the component is added, or the animation could start before a
    // test calls PlayAnimation.
    added._autoplay = false;
    SpriteAnim::AnimSpriteSet set;
    set.AnimationName = "Default";
    set.AnimSprites = frames;
    set.DefaultAnimType = type;
    set.DefaultIterations = iterations;
    set.LoopDelay = loopDelay;
    set.DurationPerIteration = duration;
    added._animationSets.push_back(set);
    anim = object->AddComponent<SpriteAnim>(added);
    anim->OnAnimationCompleted = [this] { ++completed; };
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // A frame is logged only when the sprite differs after the step. The same frame shown twice
      // in a row therefore leaves one entry, and so does a pass that starts on the frame already
      // on the renderer.
      auto before = renderer->sprite;
      world.Step();
      if (renderer->sprite && renderer->sprite != before) Record();
    }
  }
  void Record() {
    // Sprites are told apart by pointer. They all share one texture, but each was created
    // separately, so a match gives the frame's index.
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i] == renderer->sprite) shown.push_back(static_cast<int>(i));
    times.push_back(engine::Time::time());
  }
};

TEST(SpriteAnim, forward_set_shows_frames_a_quarter_pass_apart_and_completes_after_the_last) {
  AnimFixture f(4, Type::Forward);
  f.anim->PlayAnimation("Default");
  f.Step(2);
  ASSERT_EQ(f.shown, (std::vector<int>{0}));
  f.Step(6);
  EXPECT_EQ(f.shown, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(f.times.size(), 4u);
  // One second split over 4 frames gives 0.25 s, which is two steps, between neighbouring frames.
  for (std::size_t i = 1; i < f.times.size(); ++i) EXPECT_FLOAT_EQ(f.times[i] - f.times[i - 1], 0.25f);
  EXPECT_EQ(f.completed, 1);
  f.Step(8);
  EXPECT_EQ(f.shown.size(), 4u) << "no pass after the end";
}

TEST(SpriteAnim, replay_without_reset_shows_one_frame_and_completes_after_reset_plays_fully) {
  AnimFixture f(4, Type::Forward);
  f.anim->PlayAnimation("Default");
  f.Step(8);
  ASSERT_EQ(f.completed, 1);
  f.shown.clear();
  // The finished run has used up its one iteration and nothing has reset the count, so this replay
  // shows frame 0 and completes at once instead of playing a pass.
  f.anim->PlayAnimation("Default");
  f.Step(8);
  EXPECT_EQ(f.shown, (std::vector<int>{0}));
  EXPECT_EQ(f.completed, 2);
  f.anim->Reset();
  f.shown.clear();
  // The short replay left frame 0 on the renderer. Without clearing it, Step would see no change
  // when the new pass starts with frame 0, and the log would begin at 1.
  f.renderer->sprite = nullptr;
  f.anim->PlayAnimation(0);
  f.Step(8);
  EXPECT_EQ(f.shown, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(f.completed, 3);
}

TEST(SpriteAnim, modes_show_their_frame_orders) {
  struct Case {
    Type type;
    int iterations;
    int steps;
    std::vector<int> shown;
    int completed;
  };
  // 4 frames over one second: one frame every two steps of 0.125 s.
  const Case cases[] = {
      {Type::Forward, 2, 40, {0, 1, 2, 3, 0, 1, 2, 3}, 1},
      {Type::PingPong, 1, 40, {0, 1, 2, 3, 2, 1, 0}, 1},
      {Type::EndlessForward, 1, 20, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, 0},
      {Type::EndlessPingPong, 1, 22, {0, 1, 2, 3, 2, 1, 0, 0, 1, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    AnimFixture f(4, c.type, c.iterations);
    f.anim->PlayAnimation(0);
    // Without a delay a frame is shown every second step; read it there, so that a frame
    // shown twice in a row counts twice.
    std::vector<int> order;
    // The step count is an upper limit for the modes that complete and the whole run for the
    // endless ones: 22 steps give 11 readings, enough for a full ping-pong of 7 frames and 4
    // frames of the next.
    for (int i = 0; i < c.steps && !f.completed; ++i) {
      f.world.Step();
      if (i % 2 == 1)
        for (std::size_t k = 0; k < f.frames.size(); ++k)
          if (f.frames[k] == f.renderer->sprite) order.push_back(static_cast<int>(k));
    }
    EXPECT_EQ(order, c.shown) << "mode " << static_cast<int>(c.type);
    EXPECT_EQ(f.completed, c.completed) << "mode " << static_cast<int>(c.type);
  }
}

TEST(SpriteAnim, loop_delay_follows_every_frame_in_forward_and_each_pass_when_endless) {
  {
    AnimFixture f(2, Type::Forward, 1, 0.5f);  // a frame each 0.5 s, then 0.5 s delay
    f.anim->PlayAnimation(0);
    f.Step(16);
    ASSERT_EQ(f.shown, (std::vector<int>{0, 1}));
    // Each frame lasts 0.5 s and is followed by the 0.5 s delay, so the second appears 1 s after
    // the first.
    EXPECT_FLOAT_EQ(f.times[1] - f.times[0], 1.f);
  }
  {
    AnimFixture f(2, Type::EndlessForward, 1, 0.5f);
    f.anim->PlayAnimation(0);
    f.Step(24);
    ASSERT_GE(f.shown.size(), 3u);
    // Inside an endless pass no delay is added, so frame 1 follows after its plain 0.5 s. The
    // return to frame 0 takes 0.5 s plus the 0.5 s delay.
    EXPECT_FLOAT_EQ(f.times[1] - f.times[0], 0.5f);
    EXPECT_FLOAT_EQ(f.times[2] - f.times[1], 1.f) << "the delay follows the wrap";
  }
}

TEST(SpriteAnim, unknown_sets_fail_with_missing_member_naming_them) {
  AnimFixture f(2, Type::Forward);
  try {
    // The fixture has a single set, at index 0. A failed lookup by index puts the index into the
    // message, and one by name puts the name there.
    f.anim->PlayAnimation(3);
    FAIL();
  } catch (const engine::MissingMemberException& e) {
    EXPECT_EQ(std::string(e.what()), "Member 'SpriteAnim.Index:3' not found.");
  }
  try {
    f.anim->PlayAnimation(std::string("Spin"));
    FAIL();
  } catch (const engine::MissingMemberException& e) {
    EXPECT_EQ(std::string(e.what()), "Member 'SpriteAnim.Spin' not found.");
  }
}

TEST(SpriteAnim, reset_counter_on_play_by_index_and_autoplay_on_enable) {
  AnimFixture f(2, Type::Forward);
  f.anim->PlayAnimation(0);
  f.Step(8);
  ASSERT_EQ(f.completed, 1);
  f.shown.clear();
  // The second argument resets the iteration count, so a finished animation plays in full without
  // a separate Reset. The renderer still shows frame 1, so the return to frame 0 is logged without
  // clearing the sprite.
  f.anim->PlayAnimation(0, true);
  f.Step(8);
  EXPECT_EQ(f.shown, (std::vector<int>{0, 1}));

  engine::TestWorld world{0.125};
  auto object = engine::GameObject::Create("Auto");
  auto renderer = object->AddComponent<engine::SpriteRenderer>();
  SpriteAnim added;  // autoplay is on for a new component
  SpriteAnim::AnimSpriteSet set;
  set.AnimSprites = {engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2))};
  added._animationSets.push_back(set);
  object->AddComponent<SpriteAnim>(added);
  // PlayAnimation is not called here; the sprite can only come from autoplay.
  world.StepFrames(9);
  EXPECT_EQ(renderer->sprite, set.AnimSprites[0]);
}

TEST(SortingLayers, moves_set_the_numbered_layers) {
  engine::TestWorld world;
  auto r = engine::GameObject::Create("R")->AddComponent<engine::SpriteRenderer>();
  SortingLayers::MoveToFlyingLayer(*r);
  // The expected layers are written as plain numbers, so changing a constant fails here instead of
  // passing unnoticed.
  EXPECT_EQ(r->sortingLayer, 800);
  SortingLayers::MoveToEffectsLayer(*r);
  EXPECT_EQ(r->sortingLayer, 700);
  SortingLayers::MoveToItemShadowsLayer(*r);
  EXPECT_EQ(r->sortingLayer, 450);
  SortingLayers::MoveToAbsoluteFrontLayer(*r);
  EXPECT_EQ(r->sortingLayer, 1000);
}

// A setting marked as a sorting-layer choice reads and writes as any integer.
struct LayerSetting {
  int layer = SortingLayerConstants::ZururoDore_Items;
  static void Describe(JsonFields<LayerSetting>& f) { f.Field("layer", &LayerSetting::layer, SortingLayerAttribute{}); }
};

TEST(SortingLayers, the_sorting_layer_mark_leaves_a_setting_an_ordinary_integer) {
  EXPECT_EQ(JSON::Serialize(LayerSetting{}), R"({"layer":500})");
  EXPECT_EQ(JSON::Deserialize<LayerSetting>(R"({"layer":800})").layer, SortingLayerConstants::ZururoDore_Flying);
  // The mark is kept with the member's type information, where code can look it up, and leaves no
  // trace in the serialized text.
  const auto& members = static_cast<const JsonObjectTypeInfo&>(JsonTypeOf<LayerSetting>()).Members();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_NE(members[0].Attribute<SortingLayerAttribute>(), nullptr);
}

}  // namespace
