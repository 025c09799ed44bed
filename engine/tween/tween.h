#pragma once
// The base of every tween: timing, loops, ease, callbacks and the play state. Tweens are
// owned by the world's TweenManager and reached through TweenHandle; a tween placed in a
// Sequence is owned by the manager still but moved only by its sequence.
//
// Timeline: the delay runs first (once, not per loop); then `loops` passes of `duration`
// seconds (-1: endless). A pass runs forward (Restart), forward then back (Yoyo) or
// forward from where the last pass ended (Incremental). The start values are read when
// the delay is over (or when a sequence first reaches the tween), so tweens that follow
// one another start where the previous one ended.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/curves/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

class Sequence;
class TweenManager;

class Tween {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings (set them before the tween starts).
  float delay = 0.f;
  float duration = 0.f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  float period = 0.f;
  std::shared_ptr<const AnimationCurve> easeCurve;  // with Ease::Custom
  bool unscaled = false;                            // runs on real time, ignoring the time scale
  bool autoKill = true;                             // killed once complete
  float timeScale = 1.f;
  const void* id = nullptr;  // what Kill(target) matches; the shortcuts set their target

  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // One pass plus the others; infinity for endless loops. The delay is not included.
  double fullDuration() const;
  // Seconds into the passes (0 .. fullDuration), delay not included.
  double elapsed() const { return position_; }
  int completedLoops() const { return completedLoops_; }
  bool isPlaying() const { return playing_ && !complete_ && alive_; }
  bool isComplete() const { return complete_; }
  bool isActive() const { return alive_; }
  bool started() const { return started_; }
  bool nested() const { return sequence_ != nullptr; }

  // Liveness of the target: when it is destroyed the tween dies (in a sequence: is skipped).
  void SetTargetObject(const Object* target);
  bool TargetGone() const { return hasTarget_ && !target_.IsAlive(); }

 protected:
  Tween() = default;

  // Reads the start values (once, when the tween first runs).
  virtual void Startup() {}
  // Shows the tween at normalised time t of pass `loop` (0-based); t already accounts for
  // the yoyo direction, the ease is not applied yet.
  virtual void Apply(float t, int loop, bool forward) = 0;
  // Turns the tween into one that goes from the given value to the current one, where
  // the kind supports it.
  virtual void MakeFrom() {}
  virtual void MakeRelative() {}
  float Eased(float t) const;

 private:
  friend class TweenManager;
  friend class TweenHandle;
  friend class Sequence;

  void EnsureStarted();
  // Moves to a position on the timeline (clamped), applies it and fires the callbacks.
  void GotoPosition(double position);
  // One frame of a top-level tween.
  void Advance(double delta);

  TweenManager* manager_ = nullptr;
  Sequence* sequence_ = nullptr;
  Ref<Object> target_;
  bool hasTarget_ = false;
  double delayElapsed_ = 0;
  double position_ = 0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool playing_ = true;
  bool complete_ = false;
  bool alive_ = true;
  std::uint32_t slot_ = 0;
};

}  // namespace engine
