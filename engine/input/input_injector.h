#pragma once
// Test helper: sends taps, clicks, drags and wheel turns to the engine's input while
// stepping the manual frame stepper, one frame per input step.
//   engine::TestWorld world;
//   engine::InputInjector input(world.stepper());
//   input.Tap({540, 960});       // finger down in one frame, up in the next
//   input.Click({10, 20});       // the same with the mouse
//   input.PressKey(engine::KeyCode::Escape);
//   input.TypeText("42");
#include <string_view>

#include "engine/core/frame_stepper.h"
#include "engine/core/screen.h"
#include "engine/input/scoped_manual_input.h"

namespace engine {

class InputInjector {
 public:
  explicit InputInjector(FrameStepper& stepper) : stepper_(stepper), input_(stepper.world()) {}

  ManualInputSource& source() { return input_.source(); }
  void SetScreenSize(int width, int height) { Screen::SetSize(width, height); }
  void SetMousePresent(bool present) { source().SetMousePresent(present); }

  // Finger fingerId down at position in the next frame, up in the frame after.
  void Tap(Vector2 position, int fingerId = 0) {
    TouchDown(position, fingerId);
    TouchUp(fingerId);
  }
  void TouchDown(Vector2 position, int fingerId = 0) {
    source().BeginTouch(fingerId, position);
    Step();
  }
  void TouchMove(Vector2 position, int fingerId = 0) {
    source().MoveTouch(fingerId, position);
    Step();
  }
  void TouchUp(int fingerId = 0) {
    source().EndTouch(fingerId);
    Step();
  }

  // The mouse (made present) pressed at position in the next frame, released in the one after.
  void Click(Vector2 position) {
    MouseDown(position);
    MouseUp();
  }
  void MouseDown(Vector2 position) {
    source().SetMousePresent(true);
    source().MoveMouse(position);
    source().PressMouse();
    Step();
  }
  void MouseMove(Vector2 position) {
    source().MoveMouse(position);
    Step();
  }
  void MouseUp() {
    source().ReleaseMouse();
    Step();
  }
  void Scroll(Vector2 delta) {
    source().SetMousePresent(true);
    source().Scroll(delta);
    Step();
  }

  // A key down in the next frame, up in the frame after.
  void PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }
  void KeyDown(KeyCode key) {
    source().PressKey(key);
    Step();
  }
  void KeyUp(KeyCode key) {
    source().ReleaseKey(key);
    Step();
  }
  // Text typed in the next frame (what a text field receives).
  void TypeText(std::string_view utf8) {
    source().TypeText(utf8);
    Step();
  }

  void Step() { stepper_.Step(); }
  void StepFrames(int frames) { stepper_.StepFrames(frames); }

 private:
  FrameStepper& stepper_;
  ScopedManualInput input_;
};

}  // namespace engine
