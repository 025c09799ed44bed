/*
 * Turns SDL mouse, wheel, touch, key and text events into calls on state_, which holds what the
 * engine reads. HandleEvent remembers which fingers, keys and button are down, so that a repeated
 * press or an unmatched release changes nothing. ReleaseAll ends whatever is on those records and
 * empties them, so a release arriving afterwards finds no match. The return value goes by event
 * type alone: an input event that is skipped still answers true.
 */
#include "engine/desktop/sdl_input_source.h"

#include <algorithm>

namespace engine {

SdlInputSource::SdlInputSource() { state_.SetMousePresent(true); }

int SdlInputSource::FingerFor(SDL_TouchID device, SDL_FingerID finger) const {
  for (const Finger& f : fingers_)
    if (f.device == device && f.finger == finger) return f.id;
  return -1;
}

// Counts up from 0 past the ids in use: with 0 and 2 held the answer is 1. A finger must leave
// fingers_ before its id can be given out again.
int SdlInputSource::FreeFingerId() const {
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  return id;
}

bool SdlInputSource::HandleEvent(const SDL_Event& event, const PointsToPixels& mapping) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      state_.MoveMouse(mapping.Map(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      state_.MoveMouse(mapping.Map(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      // The pointer has already moved by now, so the other buttons still update the position
      // without counting as presses.
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A second down, or an up with no down before it, would otherwise reach state_ as a new
      // press or release.
      if (down == buttonHeld_) return true;
      buttonHeld_ = down;
      if (down)
        state_.PressMouse();
      else
        state_.ReleaseMouse();
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      state_.Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = event.tfinger;
      if (t.touchId == SDL_MOUSE_TOUCHID) return true;
      const Vector2 at = mapping.Normalised(t.x, t.y);
      const int known = FingerFor(t.touchId, t.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (known >= 0) return true;  // a repeated down: the finger is already there
        const int id = FreeFingerId();
        fingers_.push_back({t.touchId, t.fingerId, id});
        state_.BeginTouch(id, at);
      } else if (known < 0) {
        return true;  // came down before we were watching, or already cancelled
      } else if (event.type == SDL_FINGERMOTION) {
        state_.MoveTouch(known, at);
      } else {
        // The lift carries its own position, so the touch moves there before it ends.
        state_.MoveTouch(known, at);
        state_.EndTouch(known);
        std::erase_if(fingers_, [&](const Finger& f) { return f.id == known; });
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyFor(event.key.keysym.sym);
      if (key == KeyCode::None) return true;
      // Held keys are compared after mapping, so Return and keypad Enter count as one key.
      const auto held = std::find(keysHeld_.begin(), keysHeld_.end(), key);
      if (event.type == SDL_KEYDOWN) {
        if (held != keysHeld_.end()) return true;  // a repeat, or both shift keys' twin
        keysHeld_.push_back(key);
        state_.PressKey(key);
      } else if (held != keysHeld_.end()) {
        keysHeld_.erase(held);
        state_.ReleaseKey(key);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      state_.TypeText(event.text.text);
      return true;
    default:
      return false;
  }
}

KeyCode SdlInputSource::KeyFor(SDL_Keycode key) {
  // The offset from the first letter carries over: SDLK_c is 2 past SDLK_a and gives KeyCode::A +
  // 2. This needs the engine's letters to be consecutive, as the digit and keypad ranges below
  // need theirs.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  // SDL numbers keypad 0 after keypad 9, so it is outside this range and has its own case.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    default: return KeyCode::None;
  }
}

void SdlInputSource::ReleaseAll() {
  for (const Finger& f : fingers_) state_.CancelTouch(f.id);
  fingers_.clear();
  if (buttonHeld_) state_.ReleaseMouse();
  buttonHeld_ = false;
  for (KeyCode key : keysHeld_) state_.ReleaseKey(key);
  keysHeld_.clear();
}

}  // namespace engine
