#pragma once
// A board whose every gem moves each frame: the steady animated load that the desktop
// figures measure (tools/figures.sh runs it with --scene BoardDemo).
#include "engine/core/component.h"

inline constexpr const char* kBoardDemoScene = "BoardDemo";

// Bobs and pulses its object with a phase of its own.
class GemBob final : public engine::Copyable<GemBob> {
 public:
  explicit GemBob(float phase = 0.f) : phase_(phase) {}
  void Start() override;
  void Update() override;

 private:
  float phase_;
  engine::Vector3 rest_;
};

void RegisterBoardDemoScene();
