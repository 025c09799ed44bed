/*
 * Answers the static Time calls from the current world's TimeState. The getters look that state up
 * on every call, so values follow whichever world is running; without one, a default state answers
 * instead. The setters check their argument first and then write into the world's state.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace {
const TimeState& State() {
  static const TimeState idle;
  auto* world = Runtime::Current();
  return world ? world->time() : idle;
}
}  // namespace

int Time::frameCount() { return State().frameCount; }
double Time::timeAsDouble() {
  const auto& s = State();
  // Code run in a fixed step sees the fixed clock, so the same call suits both kinds of update.
  return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::time() { return static_cast<float>(timeAsDouble()); }
float Time::deltaTime() {
  const auto& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::SetFixedDeltaTime(float seconds) {
  // Written as a negation so that NaN, which is not greater than zero, is refused as well. Zero is
  // refused because steps of no length would never catch up with time.
  if (!(seconds > 0) || std::isinf(seconds)) throw ArgumentOutOfRangeException("value", "The fixed step must be a positive number of seconds.");
  Runtime::Require().time().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
  // Zero is allowed: it stops scaled time while unscaled time runs on.
  if (!(scale >= 0) || std::isinf(scale)) throw ArgumentOutOfRangeException("value", "The time scale must be zero or positive.");
  Runtime::Require().time().timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0)) throw ArgumentOutOfRangeException("value", "The maximum frame time must be positive.");
  Runtime::Require().time().maximumDeltaTime = seconds;
}

double Time::realtimeSinceStartupAsDouble() {
  auto* world = Runtime::Current();
  return world ? world->RealtimeNow() : 0.0;
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

}  // namespace engine
