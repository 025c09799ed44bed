#pragma once
// Raises the frame rate while a screen that needs it (the round, the wheel) is registered.
#include <string>
#include <vector>

#include "foundation/signals/callback.h"

class FpsController {
 public:
  static constexpr int DefaultFps = 30;
  static constexpr int HighFps = 60;
  // Full names of the root types that want HighFps.
  static const std::vector<std::string>& HighFpsScenes();

  FpsController();
  ~FpsController();
  FpsController(const FpsController&) = delete;
  FpsController& operator=(const FpsController&) = delete;

  void OnRegistryChanged();

 private:
  Callback<> listener_;
};
