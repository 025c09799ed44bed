#pragma once
// The engine's input, read through the current input source. The source is
// process-wide like the device it stands for; ScopedInputSource swaps it for a scope.
#include <memory>
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

class Input {
 public:
  static const std::vector<Touch>& touches() { return Source().touches(); }
  static int touchCount() { return static_cast<int>(touches().size()); }
  static Touch GetTouch(int index);  // throws IndexOutOfRangeException outside [0, touchCount)
  static bool mousePresent() { return Source().mousePresent(); }
  static Vector2 mousePosition() { return Source().mousePosition(); }
  static bool GetMouseButton(int button) { return Source().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return Source().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return Source().GetMouseButtonUp(button); }
  static Vector2 mouseScrollDelta() { return Source().mouseScrollDelta(); }
  static bool GetKey(KeyCode key) { return Source().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return Source().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return Source().GetKeyUp(key); }
  static const std::string& inputString() { return Source().inputString(); }

  // The source in use (a ManualInputSource with no input until one is set).
  static InputSource& Source();
  // Installs a source and returns the one it replaces; null restores the default.
  static std::shared_ptr<InputSource> SetSource(std::shared_ptr<InputSource> source);
};

class ScopedInputSource {
 public:
  explicit ScopedInputSource(std::shared_ptr<InputSource> source)
      : previous_(Input::SetSource(std::move(source))) {}
  ~ScopedInputSource() { Input::SetSource(std::move(previous_)); }
  ScopedInputSource(const ScopedInputSource&) = delete;
  ScopedInputSource& operator=(const ScopedInputSource&) = delete;

 private:
  std::shared_ptr<InputSource> previous_;
};

}  // namespace engine
