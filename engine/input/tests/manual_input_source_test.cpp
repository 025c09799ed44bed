/*
 * Drives ManualInputSource by hand: each test queues calls, runs AdvanceFrame once per frame and
 * reads what that frame reports. Together they pin down how long each answer lasts, namely one
 * frame for button and key edges, wheel and text, and until release for held state. They also
 * cover presses and touches that start and end between two frames. One test goes through the
 * static Input class to check that a scoped source is installed and later replaced by the previous
 * one.
 */
#include "engine/input/manual_input_source.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

TEST(ManualInputSource, touch_goes_through_began_stationary_moved_ended_then_leaves) {
  ManualInputSource source;
  source.BeginTouch(3, {10, 20});
  source.AdvanceFrame();
  ASSERT_EQ(source.touches().size(), 1u);
  EXPECT_EQ(source.touches()[0], (Touch{3, {10, 20}, TouchPhase::Began}));

  source.AdvanceFrame();
  EXPECT_EQ(source.touches()[0].phase, TouchPhase::Stationary);

  source.MoveTouch(3, {15, 25});
  source.AdvanceFrame();
  EXPECT_EQ(source.touches()[0], (Touch{3, {15, 25}, TouchPhase::Moved}));

  source.EndTouch(3);
  source.AdvanceFrame();
  // EndTouch queues no position of its own; AdvanceFrame takes only the phase from a lift, so the
  // touch keeps 15, 25 from the last move.
  EXPECT_EQ(source.touches()[0], (Touch{3, {15, 25}, TouchPhase::Ended}));

  source.AdvanceFrame();
  EXPECT_TRUE(source.touches().empty());
}

TEST(ManualInputSource, touch_moved_in_its_first_frame_still_begins) {
  ManualInputSource source;
  source.BeginTouch(0, {1, 1});
  source.MoveTouch(0, {2, 2});
  source.AdvanceFrame();
  // The move updates the position to 2, 2 but leaves the phase alone, so a reader waiting for
  // Began does not miss the finger.
  EXPECT_EQ(source.touches()[0], (Touch{0, {2, 2}, TouchPhase::Began}));
}

TEST(ManualInputSource, touch_begun_and_lifted_between_two_frames_still_begins_then_ends) {
  ManualInputSource source;
  // Both kinds of lift run on the same source and finger, so the second pass also shows that the
  // first left nothing behind.
  for (const auto lift : {&ManualInputSource::EndTouch, &ManualInputSource::CancelTouch}) {
    const TouchPhase lifted = lift == &ManualInputSource::EndTouch ? TouchPhase::Ended : TouchPhase::Canceled;
    source.BeginTouch(1, {4, 4});
    (source.*lift)(1);
    source.AdvanceFrame();
    ASSERT_EQ(source.touches().size(), 1u);
    EXPECT_EQ(source.touches()[0], (Touch{1, {4, 4}, TouchPhase::Began}));
    source.AdvanceFrame();
    ASSERT_EQ(source.touches().size(), 1u);
    EXPECT_EQ(source.touches()[0], (Touch{1, {4, 4}, lifted}));
    source.AdvanceFrame();
    EXPECT_TRUE(source.touches().empty());
  }
}

TEST(ManualInputSource, mouse_button_down_and_up_hold_for_one_frame_each) {
  ManualInputSource source;
  source.SetMousePresent(true);
  source.MoveMouse({5, 6});
  source.PressMouse();
  source.AdvanceFrame();
  EXPECT_TRUE(source.GetMouseButtonDown(0));
  EXPECT_TRUE(source.GetMouseButton(0));
  // Only button 0 is simulated; other numbers answer false.
  EXPECT_FALSE(source.GetMouseButtonDown(1));
  EXPECT_EQ(source.mousePosition(), (Vector2{5, 6}));

  source.AdvanceFrame();
  EXPECT_FALSE(source.GetMouseButtonDown(0));
  EXPECT_TRUE(source.GetMouseButton(0));

  source.ReleaseMouse();
  source.AdvanceFrame();
  EXPECT_TRUE(source.GetMouseButtonUp(0));
  EXPECT_FALSE(source.GetMouseButton(0));

  source.AdvanceFrame();
  EXPECT_FALSE(source.GetMouseButtonUp(0));
  // Unlike the button edges, the position is not reset between frames and stays until the next
  // MoveMouse.
  EXPECT_EQ(source.mousePosition(), (Vector2{5, 6}));
}

TEST(ManualInputSource, release_without_press_is_no_button_up_and_wheel_lasts_one_frame) {
  ManualInputSource source;
  // An up edge needs a button that is held or pressed in the same frame, so this release is
  // consumed without effect.
  source.ReleaseMouse();
  source.Scroll({0, 2});
  source.Scroll({0, 1});
  source.AdvanceFrame();
  EXPECT_FALSE(source.GetMouseButtonUp(0));
  // Wheel calls within one frame add up: 2 + 1 = 3.
  EXPECT_EQ(source.mouseScrollDelta(), (Vector2{0, 3}));
  source.AdvanceFrame();
  EXPECT_EQ(source.mouseScrollDelta(), Vector2{});
}

TEST(Input, reads_the_installed_source_and_restores_the_previous_one) {
  auto source = std::make_shared<ManualInputSource>();
  {
    ScopedInputSource scope(source);
    source->BeginTouch(0, {7, 8});
    source->AdvanceFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{7, 8}));
    // With one touch, index 0 is the only valid one.
    EXPECT_THROW(Input::GetTouch(1), IndexOutOfRangeException);
  }
  EXPECT_EQ(Input::touchCount(), 0);
  // The test still owns the source here, so its address remains valid for the comparison.
  EXPECT_NE(&Input::Source(), source.get());
}

}  // namespace
}  // namespace engine

TEST(ManualInputSource, key_goes_down_is_held_then_up_and_a_quick_press_is_not_lost) {
  engine::ManualInputSource in;
  in.PressKey(engine::KeyCode::Escape);
  in.AdvanceFrame();
  EXPECT_TRUE(in.GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(in.GetKey(engine::KeyCode::Escape));
  in.AdvanceFrame();
  EXPECT_FALSE(in.GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(in.GetKey(engine::KeyCode::Escape));
  in.ReleaseKey(engine::KeyCode::Escape);
  in.AdvanceFrame();
  EXPECT_TRUE(in.GetKeyUp(engine::KeyCode::Escape));
  EXPECT_FALSE(in.GetKey(engine::KeyCode::Escape));

  // Down and up between two frames: down in the first, up in the next.
  in.PressKey(engine::KeyCode::A);
  in.ReleaseKey(engine::KeyCode::A);
  in.AdvanceFrame();
  EXPECT_TRUE(in.GetKeyDown(engine::KeyCode::A));
  // The release is carried over, because the key went down in this same frame.
  EXPECT_FALSE(in.GetKeyUp(engine::KeyCode::A));
  in.AdvanceFrame();
  EXPECT_TRUE(in.GetKeyUp(engine::KeyCode::A));
  EXPECT_FALSE(in.GetKey(engine::KeyCode::A));
  // None has code 0, which the key lookup rejects, so it never reads as held.
  EXPECT_FALSE(in.GetKey(engine::KeyCode::None));
}

TEST(ManualInputSource, typed_text_lasts_one_frame) {
  engine::ManualInputSource in;
  in.TypeText("4");
  in.TypeText("2");
  in.AdvanceFrame();
  // The two calls are joined in order; the next AdvanceFrame swaps in an empty text.
  EXPECT_EQ(in.inputString(), "42");
  in.AdvanceFrame();
  EXPECT_EQ(in.inputString(), "");
}
