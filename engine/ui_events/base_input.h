#pragma once
// What input modules read: the engine's touches, mouse and keys. A module's input can be
// replaced (the board feeds its own clock's touches; tests feed scripted ones) by setting
// BaseInputModule::inputOverride.
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class BaseInput {
 public:
  virtual ~BaseInput() = default;
  virtual const std::vector<Touch>& touches() const;
  virtual bool mousePresent() const;
  virtual Vector2 mousePosition() const;
  virtual bool GetMouseButtonDown(int button) const;
  virtual bool GetMouseButtonUp(int button) const;
  virtual bool GetMouseButton(int button) const;
  virtual Vector2 mouseScrollDelta() const;
  virtual bool GetKeyDown(KeyCode key) const;
  virtual bool GetKey(KeyCode key) const;
  virtual const std::string& inputString() const;

  int touchCount() const { return static_cast<int>(touches().size()); }
};

}  // namespace engine
