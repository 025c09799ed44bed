#pragma once
// Engine time. The world advances it once per frame (frameCount first, then scaled and
// unscaled time); during a fixed step, time and deltaTime answer the fixed clock. With no
// world running every value reads as at start-up.
namespace engine {

struct TimeState {
  int frameCount = 0;
  double time = 0;               // scaled seconds since start-up, at this frame
  double deltaTime = 0;          // scaled seconds of this frame
  double unscaledTime = 0;       // unscaled seconds since start-up, at this frame
  double unscaledDeltaTime = 0;  // unscaled seconds of this frame
  double fixedTime = 0;          // scaled time of the latest fixed step
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;  // the real-time loop never feeds a longer frame
  bool inFixedStep = false;
};

class Time {
 public:
  static int frameCount();
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float unscaledDeltaTime();
  static float fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // ArgumentOutOfRangeException unless > 0
  static float timeScale();
  static void SetTimeScale(float scale);         // ArgumentOutOfRangeException when negative or NaN
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static bool inFixedTimeStep();
  // Real seconds since the world started: the injected time under a manual stepper, the
  // monotonic clock in the real-time loop (read live, not per frame).
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
};

}  // namespace engine
