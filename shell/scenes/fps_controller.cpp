/*
 * Listens to the scene root registry for its own lifetime and sets the target frame rate anew on
 * each change: one registered root from the list is enough for 60, otherwise 30.
 */
#include "shell/scenes/fps_controller.h"

#include <algorithm>

#include "engine/core/application.h"
#include "shell/scenes/scene_root.h"

const std::vector<std::string>& FpsController::HighFpsScenes() {
  static const std::vector<std::string> scenes{"IngameRoot", "SpinningWheelRoot"};
  return scenes;
}

FpsController::FpsController() : listener_(MakeCallback(this, &FpsController::OnRegistryChanged)) {
  SceneRoot::RegistryChangedSignal().AddListener(listener_);
}

// The signal is process-wide, so the listener must go before this object does.
FpsController::~FpsController() { SceneRoot::RegistryChangedSignal().RemoveListener(listener_); }

void FpsController::OnRegistryChanged() {
  bool high = false;
  for (const auto& type : SceneRoot::GetRegisteredTypes()) {
    auto root = SceneRoot::GetInstance(type);
    if (root && std::find(HighFpsScenes().begin(), HighFpsScenes().end(), root->TypeFullName()) != HighFpsScenes().end())
      high = true;
  }
  engine::Application::SetTargetFrameRate(high ? HighFps : DefaultFps);
}
