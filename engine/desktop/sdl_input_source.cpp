#include "engine/desktop/sdl_input_source.h"

#include <algorithm>

namespace engine {

SdlInputSource::SdlInputSource() { state_.SetMousePresent(true); }

int SdlInputSource::FingerFor(SDL_TouchID device, SDL_FingerID finger) const {
  for (const Finger& f : fingers_)
    if (f.device == device && f.finger == finger) return f.id;
  return -1;
}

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
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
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
        state_.MoveTouch(known, at);
        state_.EndTouch(known);
        std::erase_if(fingers_, [&](const Finger& f) { return f.id == known; });
      }
      return true;
    }
    default:
      return false;
  }
}

void SdlInputSource::ReleaseAll() {
  for (const Finger& f : fingers_) state_.CancelTouch(f.id);
  fingers_.clear();
  if (buttonHeld_) state_.ReleaseMouse();
  buttonHeld_ = false;
}

}  // namespace engine
