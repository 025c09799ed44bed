#pragma once
// Particle effects of the wheel screen keep running while the game's time scale is 0.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/yield_instruction.h"
#include "engine/particles/particle_system.h"
#include "engine/runtime/type_name.h"

class UIParticlesBehaviour final : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particles;
  void Update() override;
  bool updateWasIdle() const override { return !_simulated; }
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("particles", particles); }

 private:
  bool _simulated = false;
};

// Waits while the system runs: with time moving, while it is alive and not paused; with
// time stopped, until its time reaches its duration.
class WaitForParticleSystem final : public engine::CustomYieldInstruction {
 public:
  WaitForParticleSystem(engine::Ref<engine::ParticleSystem> particleSystem, bool waitForChildren)
      : _particleSystem(std::move(particleSystem)), _waitForChildren(waitForChildren) {}
  bool keepWaiting() override;

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  bool _waitForChildren;
};

GAME_TYPE_NAME(UIParticlesBehaviour, "UIParticlesBehaviour")
