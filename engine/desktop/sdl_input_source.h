#pragma once
// The engine's input from SDL events: the mouse (its left button is button 0, the wheel
// is the scroll delta), touch-screen fingers as touches, and the keyboard (the keys of
// KeyCode by what they are labelled, Escape and the Android back key as the back key;
// repeats are not new presses) with typed text for input fields. SDL's origin is
// the window's top left in points; the engine's is the bottom left in pixels, so every
// position is scaled by the window's pixel density and flipped. SDL's synthetic mouse
// events from touches (and touches from the mouse) are switched off by the window and
// skipped here as well, so that one finger is never two touches.
//
// Events handled between frames take effect at the next AdvanceFrame, as for the manual
// source that keeps the frame state.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/input/manual_input_source.h"

namespace engine {

// How window points (origin top left) map to engine pixels (origin bottom left).
struct PointsToPixels {
  int pointWidth = 1, pointHeight = 1;  // the window's size in points
  int pixelWidth = 1, pixelHeight = 1;  // the engine screen's size in pixels

  Vector2 Map(float x, float y) const {
    return Normalised(x / static_cast<float>(pointWidth), y / static_cast<float>(pointHeight));
  }
  // A position given as a fraction of the window, as touch events give it.
  Vector2 Normalised(float x, float y) const {
    return {x * static_cast<float>(pixelWidth), (1.f - y) * static_cast<float>(pixelHeight)};
  }
};

class SdlInputSource final : public InputSource {
 public:
  SdlInputSource();

  // Takes the event if it is input; answers whether it was.
  bool HandleEvent(const SDL_Event& event, const PointsToPixels& mapping);
  // Focus went elsewhere: fingers, keys and the held button end, as their release will not
  // come.
  void ReleaseAll();
  void AdvanceFrame() { state_.AdvanceFrame(); }

  const std::vector<Touch>& touches() const override { return state_.touches(); }
  bool mousePresent() const override { return state_.mousePresent(); }
  Vector2 mousePosition() const override { return state_.mousePosition(); }
  bool GetMouseButton(int button) const override { return state_.GetMouseButton(button); }
  bool GetMouseButtonDown(int button) const override { return state_.GetMouseButtonDown(button); }
  bool GetMouseButtonUp(int button) const override { return state_.GetMouseButtonUp(button); }
  Vector2 mouseScrollDelta() const override { return state_.mouseScrollDelta(); }
  bool GetKey(KeyCode key) const override { return state_.GetKey(key); }
  bool GetKeyDown(KeyCode key) const override { return state_.GetKeyDown(key); }
  bool GetKeyUp(KeyCode key) const override { return state_.GetKeyUp(key); }
  const std::string& inputString() const override { return state_.inputString(); }

  // The engine's key for an SDL key, KeyCode::None for one the game does not read.
  static KeyCode KeyFor(SDL_Keycode key);

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;  // the engine's finger id: the lowest one free when it came down
  };
  int FingerFor(SDL_TouchID device, SDL_FingerID finger) const;
  int FreeFingerId() const;

  ManualInputSource state_;
  std::vector<Finger> fingers_;
  std::vector<KeyCode> keysHeld_;
  bool buttonHeld_ = false;
};

}  // namespace engine
