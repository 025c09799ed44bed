/*
 * Moves one tween along its timeline. Advance takes a frame's time, uses up the delay first and
 * hands the rest to GotoPosition, which splits the position into a pass and a time within it,
 * calls Apply and then fires the callbacks. A sequence calls GotoPosition directly for its
 * children.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame deltas are sums of binary fractions: a loop counts as done this close to its end.
constexpr double kEpsilon = 1e-6;
}  // namespace

double Tween::fullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * (loops < 1 ? 1 : loops);
}

void Tween::SetTargetObject(const Object* target) {
  // Kept apart from the reference, so a tween without a target is not taken for one whose target
  // is gone.
  hasTarget_ = target != nullptr;
  target_ = target ? Ref<Object>(const_cast<Object*>(target)) : Ref<Object>();
  if (!id) id = target;
}

float Tween::Eased(float t) const {
  if (ease == Ease::Custom) return easeCurve ? easeCurve->Evaluate(t) : t;
  return EaseValue(ease, t, overshoot, period);
}

void Tween::EnsureStarted() {
  if (started_) return;
  // Set before the calls below, so a callback that leads back here does not start the tween twice.
  started_ = true;
  Startup();
  if (onStart) onStart();
}

void Tween::GotoPosition(double position) {
  EnsureStarted();
  const double full = fullDuration();
  const int passes = loops < 0 ? -1 : (loops < 1 ? 1 : loops);
  // Written this way round so that NaN becomes 0 as well.
  if (!(position > 0)) position = 0;
  bool done = false;
  if (passes > 0 && position >= full - kEpsilon) {
    position = full;
    done = true;
  }
  const int before = completedLoops_;
  int loop;
  float t;
  if (done) {
    completedLoops_ = passes;
    loop = passes - 1;
    t = 1.f;
  } else if (duration > 0.f) {
    const double d = duration;
    // With a duration of 1, position 2.25 gives pass 2 and t 0.25. The tolerance can pick a pass
    // slightly early, hence the clamp to 0 below.
    loop = static_cast<int>(std::floor((position + kEpsilon) / d));
    completedLoops_ = loop;
    t = static_cast<float>(std::max(0.0, position - loop * d) / d);
  } else {
    // Reached by endless tweens without a duration, which have no pass to count.
    loop = 0;
    completedLoops_ = 0;
    t = 1.f;
  }
  position_ = position;
  const bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
  Apply(forward ? t : 1.f - t, loop, forward);
  if (onUpdate) onUpdate();
  if (onStepComplete)
    for (int i = before; i < completedLoops_; ++i) onStepComplete();
  if (done && !complete_) {
    complete_ = true;
    if (onComplete) onComplete();
  } else if (!done) {
    // Moving back reopens the tween, so onComplete can fire again.
    complete_ = false;
  }
}

void Tween::Advance(double delta) {
  if (!playing_ || complete_ || !alive_) return;
  delta *= timeScale;
  if (!(delta > 0)) return;
  if (delayElapsed_ < delay) {
    delayElapsed_ += delta;
    if (delayElapsed_ < static_cast<double>(delay) - kEpsilon) return;
    // What is left of the frame goes to the tween: with a delay of 0.5, 0.49 plus 0.02 leaves
    // 0.01.
    delta = delayElapsed_ - delay;
    delayElapsed_ = delay;
  }
  GotoPosition(position_ + delta);
}

}  // namespace engine
