/*
 * Checks a button's press feedback: a press shrinks it towards 0.95 of its size and a release
 * brings it back to 1, while the callbacks append to one string so that their order can be
 * compared. Time moves only when a test steps the world, in quarters of the animation.
 */
#include "puzzle_engine/presentation/pointer_event_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/core/transform.h"

namespace {

struct PointerEventHandlerTest : ::testing::Test {
  engine::TestWorld world{0.0125};  // a quarter of the press animation per frame
  engine::Ref<engine::GameObject> button = engine::GameObject::Create("Button");
  engine::Ref<PointerEventHandler> handler = button->AddComponent<PointerEventHandler>();
  engine::PointerEventData data;
  std::string calls;

  PointerEventHandlerTest() {
    handler->onDown = [this] { calls += "d"; };
    handler->onUp = [this] { calls += "u"; };
    handler->onClick = [this] { calls += "c"; };
  }
  float Scale() const { return button->transform().localScale.x; }
};

TEST_F(PointerEventHandlerTest, a_press_shrinks_linearly_to_its_pressed_scale_and_the_release_restores_it) {
  handler->OnPointerDown(data);
  EXPECT_EQ(calls, "d");
  EXPECT_FLOAT_EQ(Scale(), 1.f) << "the first step follows the drawn frame";
  world.StepFrames(2);
  EXPECT_NEAR(Scale(), 1.f - 0.05f * 0.5f, 1e-4f);
  // Five frames have now passed where four span the animation, so the scale has to stop at 0.95
  // and not run past it.
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(Scale(), 0.95f) << "exactly the target at the end";
  EXPECT_FLOAT_EQ(button->transform().localScale.y, 0.95f);

  handler->OnPointerUp(data);
  handler->OnPointerClick(data);
  EXPECT_EQ(calls, "duc");
  world.StepFrames(5);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(PointerEventHandlerTest, a_handler_that_is_not_interactable_ignores_down_up_and_click) {
  handler->interactable = false;
  handler->OnPointerDown(data);
  handler->OnPointerUp(data);
  handler->OnPointerClick(data);
  world.StepFrames(5);
  EXPECT_EQ(calls, "");
  EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(PointerEventHandlerTest, enabling_resets_the_scale_and_missing_callbacks_are_skipped) {
  handler->onDown = nullptr;
  // With no onDown set the press must still shrink the button: a missing callback skips the call,
  // not the animation.
  handler->OnPointerDown(data);
  world.StepFrames(5);
  ASSERT_FLOAT_EQ(Scale(), 0.95f);
  // No release is sent and no frame is stepped, so switching the object off and on must restore
  // the scale by itself.
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_EQ(calls, "");
}

}  // namespace
