/*
 * Simulates particles on the CPU: each step first ages and moves the living ones, then emits new
 * ones for the stretch of time that passed. Play, Pause and Stop only change the state, and Update
 * or Simulate feed time into the shared step. Rate emission, bursts and manual emission all end in
 * one spawn routine, which enforces the particle limit. Play from a stopped state resets the
 * clock, the carry and the burst counters, while resuming from a pause keeps them.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/presentation/presentation_random.h"

namespace engine {

namespace {
// Frame times are float sums: lifetimes and pass ends count as reached this close.
constexpr float kEpsilon = 1e-5f;
constexpr float kGravity = 9.81f;
// Simulate cuts long spans into steps of at most this, so that motion and curves stay close to
// what frame-by-frame updates give.
constexpr float kMaxSimulateStep = 0.02f;
}  // namespace

// Copies the settings and leaves the running state at its defaults: a copy starts stopped, with no
// particles and no generator of its own. A setting added to the class must be listed here too, or
// copies will silently take its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Copyable<ParticleSystem>(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      simulationSpace(other.simulationSpace),
      useUnscaledTime(other.useUnscaledTime),
      useAutoRandomSeed(other.useAutoRandomSeed),
      randomSeed(other.randomSeed),
      emissionEnabled(other.emissionEnabled),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapePosition(other.shapePosition),
      shapeScale(other.shapeScale),
      radius(other.radius),
      colorOverLifetimeEnabled(other.colorOverLifetimeEnabled),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetimeEnabled(other.sizeOverLifetimeEnabled),
      sizeOverLifetime(other.sizeOverLifetime) {}

// An unattached system has no object to search from, so f runs on it alone even when children are
// asked for.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren || !attached()) {
    f(*this);
    return;
  }
  for (auto& system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (ParticleSystem* s = system.Get()) f(*s);
}

Random& ParticleSystem::Rng() {
  if (!useAutoRandomSeed) {
    // Made on demand because Emit can spawn before any Restart has created the generator.
    if (!ownRandom_) ownRandom_ = std::make_unique<Random>(static_cast<std::int32_t>(randomSeed));
    return *ownRandom_;
  }
  return PresentationRandom::Current();
}

// Rewinds the clock and emission but leaves living particles alone; a caller that wants them gone
// clears them itself. Recreating the generator makes every run with a fixed seed draw the same
// sequence from its start.
void ParticleSystem::Restart() {
  time_ = 0.f;
  emitCarry_ = 0.f;
  pass_ = 0;
  emitting_ = true;
  burstFired_.assign(bursts.size(), 0);
  if (!useAutoRandomSeed) ownRandom_ = std::make_unique<Random>(static_cast<std::int32_t>(randomSeed));
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  if (state_ == State::Stopped) Restart();
  state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // A stopped system whose particles are still playing out can be frozen too; an idle one stays
    // stopped.
    if (s.state_ == State::Playing || !s.particles_.empty()) s.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    s.state_ = State::Stopped;
    // The remaining particles still move, since Update keeps stepping a stopped system until none
    // are left.
    s.emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& s) {
    if (restart) {
      s.particles_.clear();
      s.Restart();
    } else if (s.state_ == State::Stopped && s.particles_.empty()) {
      s.Restart();
    }
    // Step emits only while Playing, so the state is borrowed for the loop. It ends as Paused,
    // which keeps Update from advancing the result. A span of 0.05 seconds runs as steps of 0.02,
    // 0.02 and 0.01.
    s.state_ = State::Playing;
    float left = std::max(0.f, seconds);
    while (left > kEpsilon) {
      const float step = std::min(left, kMaxSimulateStep);
      s.Step(step);
      left -= step;
    }
    s.state_ = State::Paused;
  });
}

void ParticleSystem::Emit(int count) {
  // The system may never have played, so the memory that Restart would reserve is reserved here.
  if (particles_.capacity() < static_cast<std::size_t>(std::max(0, maxParticles)))
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  for (int i = 0; i < count; ++i) Spawn();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World || !attached()) return p.position;
  return transform().TransformPoint(p.position);
}

void ParticleSystem::Awake() {
  // Passes false so that descendants with playOnAwake off are not started from here.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) return;
  Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Draws lifetime, speed, size and colour, then the shape's values, in this fixed order. Reordering
// the draws would change what a given seed produces. At the limit the particle is dropped before
// anything is drawn.
void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Random& rng = Rng();
  Particle p;
  p.startLifetime = p.remainingLifetime = std::max(0.f, startLifetime.Draw(rng));
  const float speed = startSpeed.Draw(rng);
  p.startSize = p.size = startSize.Draw(rng);
  p.startColor = p.color = startColor.Draw(rng);
  Vector3 position = shapePosition;
  Vector3 direction{0.f, 1.f, 0.f};
  switch (shape) {
    case EmitterShape::Point: {
      const float a = rng.Range(0.f, 2.f * std::numbers::pi_v<float>);
      direction = {std::cos(a), std::sin(a), 0.f};
      break;
    }
    case EmitterShape::Box:
      position += Vector3{rng.Range(-0.5f, 0.5f) * shapeScale.x, rng.Range(-0.5f, 0.5f) * shapeScale.y,
                          rng.Range(-0.5f, 0.5f) * shapeScale.z};
      break;
    case EmitterShape::Circle: {
      const float a = rng.Range(0.f, 2.f * std::numbers::pi_v<float>);
      // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives half
      // the radius, and the disc within half the radius holds a quarter of the area.
      const float r = radius * std::sqrt(rng.value());
      direction = {std::cos(a), std::sin(a), 0.f};
      position += direction * r;
      break;
    }
  }
  p.velocity = direction * speed;
  if (simulationSpace == SimulationSpace::World && attached()) {
    // The position takes the object's whole placement but the velocity only its rotation, so scale
    // doesn't alter speed. From here on the particle no longer follows the object.
    position = transform().TransformPoint(position);
    p.velocity = transform().rotation() * p.velocity;
  }
  p.position = position;
  particles_.push_back(p);
}

void ParticleSystem::EmitBetween(float from, float to) {
  // Rate emission accrues over (from, to]; a burst fires once play reaches its time.
  if (!emissionEnabled) return;
  // Fractions of a particle carry over between steps. At a rate of 10 and 60 steps a second each
  // adds about 0.167, so one spawns every sixth step; kEpsilon lets a sum just short of 1 count,
  // and the clamp below removes the tiny negative rest that can leave.
  emitCarry_ += (to - from) * std::max(0.f, rateOverTime);
  const int n = static_cast<int>(std::floor(emitCarry_ + kEpsilon));
  emitCarry_ = std::max(0.f, emitCarry_ - static_cast<float>(n));
  for (int i = 0; i < n; ++i) Spawn();
  for (std::size_t b = 0; b < bursts.size(); ++b) {
    const ParticleBurst& burst = bursts[b];
    // A long step catches up on every cycle it passed. A burst at 1 with three cycles and an
    // interval of 0.5 fires at 1, 1.5 and 2; a cycle count below 1 is treated as 1.
    while (burstFired_[b] < std::max(1, burst.cycles)) {
      const float at = burst.time + static_cast<float>(burstFired_[b]) * burst.interval;
      if (at > to + kEpsilon) break;  // bursts fire in the frame that reaches their time
      ++burstFired_[b];
      for (int i = 0; i < burst.count; ++i) Spawn();
    }
  }
}

void ParticleSystem::Step(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(dt > 0.f)) return;
  // Age and move the living.
  const bool overColor = colorOverLifetimeEnabled;
  const bool overSize = sizeOverLifetimeEnabled;
  const float fall = kGravity * gravityModifier * dt;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= kEpsilon) {
      // Fills the gap with the last particle, avoiding a shift of the rest but not keeping their
      // order. i stays put because the particle moved here has not been stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position, so this step's gravity already affects this step's
    // movement.
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
    const float life = p.startLifetime > 0.f ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
    if (overColor) {
      const Color k = colorOverLifetime.Evaluate(life);
      p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
    }
    if (overSize) p.size = p.startSize * sizeOverLifetime.Evaluate(life);
    ++i;
  }
  // Emit over the time that passed, pass by pass.
  if (state_ == State::Playing && emitting_) {
    // The burst list is public and may have changed during play; added entries begin with no
    // cycles fired.
    if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), 0);
    float from = time_;
    float to = time_ + dt;
    // A duration of zero or less would keep the loop below from ever finishing.
    const float d = std::max(duration, 0.0001f);
    // One step can cross the end of a pass, or several. Looping with duration 5, time 4.99 and a
    // step of 0.03, it emits over 4.99 to 5, resets the bursts, then emits over 0 to 0.02 and
    // leaves time_ at 0.02.
    while (emitting_ && to >= d - kEpsilon) {
      EmitBetween(from, d);
      if (looping) {
        ++pass_;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
        to -= d;
        from = 0.f;
        // The loop is entered slightly before the end, so the remainder can be a hair below zero.
        if (to < kEpsilon) to = 0.f;
      } else {
        emitting_ = false;
        to = d;
      }
    }
    if (emitting_ && to > from) EmitBetween(from, to);
    time_ = to;
  }
  // A finished non-looping system stays Playing until its last particle dies.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
