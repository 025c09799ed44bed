/*
 * Steps particle systems by unscaled time while the game clock stands still, and lets a coroutine
 * wait for one to end.
 */
#include "meta/wheels/wheel_particles.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/runtime/log.h"

void UIParticlesBehaviour::Update() {
  _simulated = false;
  if (!particles || particles->isStopped() || engine::Time::timeScale() > 0.f) return;
  _simulated = true;
  engine::Log::Info(std::string("particles.isStopped ") + (particles->isPlaying() ? "True" : "False"));
  particles->Simulate(engine::Time::unscaledDeltaTime(), true, false);
}

bool WaitForParticleSystem::keepWaiting() {
  // A missing system ends the wait at once instead of blocking the coroutine.
  if (!_particleSystem) return false;
  if (engine::Time::timeScale() > 0.f) {
    bool alive = _particleSystem->IsAlive();
    // Children are searched only when the parent is dead; one living child prolongs the wait.
    if (_waitForChildren && !alive)
      for (auto& child : _particleSystem->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        alive = alive || child->IsAlive();
    return alive && !_particleSystem->isPaused();
  }
  return _particleSystem->time() < _particleSystem->duration;
}
