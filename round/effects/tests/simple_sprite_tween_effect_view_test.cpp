#include "round/effects/simple_sprite_tween_effect_view.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"

namespace {

struct SpriteTweenTest : ::testing::Test {
  engine::TestWorld world;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Tweened");
  engine::Ref<engine::SpriteRenderer> sprite = object->AddComponent<engine::SpriteRenderer>();

  engine::Ref<SimpleSpriteTweenEffectView> View() {
    auto view = object->AddComponent<SimpleSpriteTweenEffectView>();
    view->_tweenPos = true;
    view->_startPosition = {0.f, 0.f, 0.f};
    view->_endPosition = {4.f, 2.f, 0.f};
    view->_tweenScale = true;
    view->_startScale = {1.f, 1.f, 1.f};
    view->_endScale = {3.f, 3.f, 1.f};
    view->_tweenColor = true;
    view->_startColor = engine::Color(1.f, 1.f, 1.f, 0.f);
    view->_endColor = engine::Color(1.f, 1.f, 1.f, 1.f);
    view->_tweenRotation = true;
    view->_startRotation = {0.f, 0.f, 0.f};
    view->_endRotation = {0.f, 0.f, 90.f};
    view->_duration = 1.f;
    return view;
  }
};

// Started by the engine, every aspect moves from its start to its end along the linear
// curves, and an endless view starts over after each second.
TEST_F(SpriteTweenTest, each_switched_on_aspect_runs_from_start_to_end_and_an_endless_one_repeats) {
  View();
  world.StepFrames(31);  // the first frame starts the tweens
  EXPECT_NEAR(object->transform().position().x, 2.f, 0.1f);
  EXPECT_NEAR(object->transform().position().y, 1.f, 0.05f);
  EXPECT_NEAR(object->transform().localScale.x, 2.f, 0.1f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(object->transform().rotation().eulerAngles().z, 45.f, 3.f);
  world.StepFrames(60);  // a second later: the same point of the next iteration
  EXPECT_NEAR(object->transform().position().x, 2.f, 0.1f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
}

TEST_F(SpriteTweenTest, a_counted_view_stops_at_its_end_values) {
  View()->_amountOfLoops = 1;
  world.StepFrames(90);
  EXPECT_FLOAT_EQ(object->transform().position().x, 4.f);
  EXPECT_FLOAT_EQ(object->transform().localScale.x, 3.f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
}

// Switched off, or with equal ends, an aspect is neither set nor tweened.
TEST_F(SpriteTweenTest, an_aspect_switched_off_or_with_equal_ends_is_left_alone) {
  object->transform().localPosition = {7.f, 7.f, 0.f};
  object->transform().localScale = {5.f, 5.f, 5.f};
  sprite->color = engine::Color(0.f, 0.f, 1.f, 1.f);
  auto view = View();
  view->_tweenPos = false;
  view->_endScale = view->_startScale;
  view->_tweenColor = false;
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(object->transform().position().x, 7.f);
  EXPECT_FLOAT_EQ(object->transform().localScale.x, 5.f);
  EXPECT_EQ(sprite->color, engine::Color(0.f, 0.f, 1.f, 1.f));
}

}  // namespace
