#pragma once
// A handle to a tween of the world's TweenManager: set it up by chaining, control it,
// ask about it. A handle whose tween was killed (or whose world is gone) does nothing
// and answers as for a dead tween. Settings take effect before the tween starts.
//   tweens::LocalMove(transform, {1, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/yield_instruction.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween);  // NOLINT: every shortcut hands its tween over this way

  Tween* Get() const;
  explicit operator bool() const { return Get() != nullptr; }

  // Setup.
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(Ease ease, float overshoot);
  TweenHandle& SetEase(Ease ease, float amplitude, float period);
  TweenHandle& SetEase(AnimationCurve curve);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: real time, ignoring the time scale.
  TweenHandle& SetUpdate(bool unscaled);
  TweenHandle& SetAutoKill(bool autoKill);
  TweenHandle& SetId(const void* id);
  TweenHandle& SetTimeScale(float scale);
  // The end value is added to the start value.
  TweenHandle& SetRelative();
  // Plays from the end value to the current one; shows the end value at once.
  TweenHandle& From();
  TweenHandle& OnStart(Tween::Callback callback);
  TweenHandle& OnUpdate(Tween::Callback callback);
  TweenHandle& OnStepComplete(Tween::Callback callback);
  TweenHandle& OnComplete(Tween::Callback callback);
  TweenHandle& OnKill(Tween::Callback callback);

  // Control (ignored on a tween inside a sequence).
  void Play();
  void Pause();
  void TogglePause();
  void Restart();
  void Kill(bool complete = false);
  // To the end, with the complete callback; endless tweens ignore it.
  void Complete();
  // To a position (seconds into the passes, delay skipped).
  void Goto(float position, bool andPlay = false);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  // A routine wait that ends once the tween completes or dies.
  std::shared_ptr<CustomYieldInstruction> WaitForCompletion() const;

 protected:
  TweenManager* Manager() const;

 private:
  template <class F>
  TweenHandle& With(F&& change);

  std::weak_ptr<void> token_;
  TweenManager* manager_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(Sequence& sequence) : TweenHandle(static_cast<Tween&>(sequence)) {}

  Sequence* GetSequence() const;

  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& Prepend(const TweenHandle& tween);
  SequenceHandle& Join(const TweenHandle& tween);
  SequenceHandle& Insert(float at, const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(Tween::Callback callback);
  SequenceHandle& PrependCallback(Tween::Callback callback);
  SequenceHandle& InsertCallback(float at, Tween::Callback callback);

 private:
  template <class F>
  SequenceHandle& WithSequence(F&& change);
};

}  // namespace engine
