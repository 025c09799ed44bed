#pragma once
// The low-memory notice. This platform registers no native callback, so none is ever
// delivered; OnWarning is what a native notice would call.
#include <functional>

class MemoryWarningDelegate {
 public:
  static void SetCallback(std::function<void()> callback);
  static void Init();
  // Runs the callback on the main thread (waiting for it when called elsewhere).
  static void OnWarning();

  static bool initialized();
  static void ResetForTests();
};
