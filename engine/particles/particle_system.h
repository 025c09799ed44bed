#pragma once
// A particle system: emits particles over its duration (a rate a second and timed
// bursts), moves them by their speed and gravity, colours and sizes them over their life
// and lets each die after its lifetime. Randomness comes from the world's presentation
// generator (or the system's own seed), never the board's shared generator.
//
// States: Play starts (or resumes) and emits; Pause freezes everything, though Simulate
// still moves it by hand; Stop ends emission (the living particles play out unless
// cleared). A non-looping system stops emitting after its duration and counts as stopped
// once its last particle has died. The "withChildren" calls reach the particle systems of
// every descendant too. It runs in Update on scaled time (or real time when asked).
// Particle memory is reserved when it plays, so a steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/curves/animation_curve.h"
#include "engine/particles/particle_values.h"
#include "engine/platform/random.h"
#include "engine/render/color.h"

namespace engine {

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  float startLifetime = 1.f;
  float remainingLifetime = 1.f;
  float startSize = 1.f;
  float size = 1.f;
  Color startColor = Color::white();
  Color color = Color::white();
  float age() const { return startLifetime - remainingLifetime; }
};

enum class EmitterShape : int { Point = 0, Box = 1, Circle = 2 };
enum class SimulationSpace : int { Local = 0, World = 1 };
enum class StopBehavior : int { StopEmitting = 0, StopEmittingAndClear = 1 };

struct ParticleBurst {
  float time = 0.f;  // seconds into each pass of the duration
  int count = 1;
  int cycles = 1;
  float interval = 0.01f;
};

class ParticleSystem final : public Copyable<ParticleSystem> {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Main settings.
  float duration = 5.f;
  bool looping = true;
  bool playOnAwake = true;
  MinMaxFloat startLifetime = 5.f;
  MinMaxFloat startSpeed = 5.f;
  MinMaxFloat startSize = 1.f;
  MinMaxColor startColor;
  float gravityModifier = 0.f;  // times 9.81 units a second squared, downwards
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  bool useAutoRandomSeed = true;  // false: the system draws from its own generator
  std::uint32_t randomSeed = 0;

  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.f;
  std::vector<ParticleBurst> bursts;

  // Emitter shape, placed in the object's local space. Point emits in every direction of
  // the x-y plane; Box from inside a box of shapeScale, upwards (+y); Circle from inside
  // a circle of radius, outwards.
  EmitterShape shape = EmitterShape::Point;
  Vector3 shapePosition;
  Vector3 shapeScale = Vector3::one();
  float radius = 1.f;

  // Over the particle's life (0 at birth, 1 at death).
  bool colorOverLifetimeEnabled = false;
  ColorGradient colorOverLifetime;  // multiplies the start colour
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime;  // multiplies the start size

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Moves the system on by hand, also while paused or stopped; restart begins again from
  // time 0 with no particles.
  void Simulate(float seconds, bool withChildren = true, bool restart = false);
  // Emits count particles now (whatever the state).
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Playing, or still showing particles.
  bool IsAlive() const { return state_ == State::Playing || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current pass of the duration.
  float time() const { return time_; }
  std::span<const Particle> particles() const { return particles_; }
  // A particle position in the world.
  Vector3 WorldPosition(const Particle& p) const;

  void Awake() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void Restart();
  void Step(float dt);
  void EmitBetween(float from, float to);
  void Spawn();
  Random& Rng();

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.f;
  float emitCarry_ = 0.f;
  int pass_ = 0;
  std::vector<int> burstFired_;  // cycles fired this pass, per burst
  std::vector<Particle> particles_;
  std::unique_ptr<Random> ownRandom_;
};

}  // namespace engine
