#pragma once
// Waits the engine's routine host honours when a routine yields them.
#include <functional>
#include <memory>

#include "engine/core/routine.h"

namespace engine {

// Honoured by the host itself; the kinds below are all there are.
class YieldInstruction {
 public:
  virtual ~YieldInstruction() = default;
};

// Resumes in the first frame whose scaled time is at or past start + seconds.
class WaitForSeconds final : public YieldInstruction {
 public:
  explicit WaitForSeconds(float seconds) : seconds(seconds) {}
  const float seconds;
};

// Resumes after the current frame's per-frame and end-of-frame callbacks.
class WaitForEndOfFrame final : public YieldInstruction {};

// Resumes after the next fixed-rate step.
class WaitForFixedUpdate final : public YieldInstruction {};

// An asynchronous operation (scene load, resource load, HTTP request); resumes once done.
class AsyncOperation : public YieldInstruction {
 public:
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

// A wait written as a routine: the host (and a future) steps it while keepWaiting holds.
class CustomYieldInstruction : public Routine {
 public:
  virtual bool keepWaiting() = 0;
  bool MoveNext() override { return keepWaiting(); }
  const Value& Current() const override { return nothing_; }
  void Reset() override {}

 private:
  Value nothing_;
};

// Waits real (unscaled) seconds.
class WaitForSecondsRealtime final : public CustomYieldInstruction {
 public:
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  bool keepWaiting() override;
  // Real seconds left at that moment (the whole wait before its first step).
  double SecondsLeft(double realtimeNow) const { return until_ < 0 ? seconds_ : until_ - realtimeNow; }

 private:
  float seconds_;
  double until_ = -1;
};

class WaitUntil final : public CustomYieldInstruction {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool keepWaiting() override { return !predicate_(); }

 private:
  std::function<bool()> predicate_;
};

class WaitWhile final : public CustomYieldInstruction {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool keepWaiting() override { return predicate_(); }

 private:
  std::function<bool()> predicate_;
};

}  // namespace engine
