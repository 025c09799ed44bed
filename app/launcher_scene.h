#pragma once
// The first scene: it reports that the engine is up, counts frames and shows the gems.
#include "engine/core/component.h"

inline constexpr const char* kLauncherScene = "Launcher";

class LauncherStatus final : public engine::Copyable<LauncherStatus> {
 public:
  void Start() override;
  void Update() override { ++frames; }

  long long frames = 0;
};

void RegisterLauncherScene();
