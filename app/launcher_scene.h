#pragma once
// The first scene: for now it reports that the engine is up and counts frames.
#include "engine/core/component.h"

inline constexpr const char* kLauncherScene = "Launcher";

class LauncherStatus final : public engine::Copyable<LauncherStatus> {
 public:
  void Start() override;
  void Update() override { ++frames; }

  long long frames = 0;
};

void RegisterLauncherScene();
