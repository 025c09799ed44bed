#pragma once
// Where the engine's input comes from: a device back-end, a headless stand-in, or a test
// script. Button and phase answers refer to the current frame. The screen's size is
// engine::Screen's (engine/core/screen.h).
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;

  virtual const std::vector<Touch>& touches() const = 0;
  virtual bool mousePresent() const = 0;
  virtual Vector2 mousePosition() const = 0;
  // Button 0 is the left button.
  virtual bool GetMouseButton(int button) const = 0;
  virtual bool GetMouseButtonDown(int button) const = 0;
  virtual bool GetMouseButtonUp(int button) const = 0;
  virtual Vector2 mouseScrollDelta() const = 0;

  // Keyboard: held now, went down this frame, came up this frame. A source without a
  // keyboard answers false.
  virtual bool GetKey(KeyCode) const { return false; }
  virtual bool GetKeyDown(KeyCode) const { return false; }
  virtual bool GetKeyUp(KeyCode) const { return false; }
  // The text typed this frame (UTF-8), for text fields.
  virtual const std::string& inputString() const {
    static const std::string none;
    return none;
  }
};

}  // namespace engine
