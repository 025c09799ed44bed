#pragma once
// The routine host behind every component: keeps the running routines in start order and
// resumes each once the value it yielded has been honoured. Steady frames allocate nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class AsyncOperation;
class YieldInstruction;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  std::shared_ptr<RoutineHandle> Start(Component& owner, std::shared_ptr<Routine> routine);
  // Handles that are not this owner's are ignored.
  void Stop(const Component& owner, const RoutineHandle* handle);
  void StopAll(const Component& owner);
  void StopEverything();

  // Frame phases.
  void ResumeFrame();       // after Update: next-frame, seconds, async and handle waits
  void ResumeFixedStep();   // after each fixed step's FixedUpdate
  void ResumeEndOfFrame();  // after LateUpdate
  void Compact();           // drops ended routines; call between phases

  std::size_t runningCount() const;
  // Real seconds until the soonest routine steps on its own (a seconds wait, scaled by
  // timeScale, or a real-time wait); 0 when one polls every frame (a custom wait, an async
  // operation, a next-frame or end-of-frame wait); infinity when none will.
  double SecondsUntilDue(double realtimeNow) const;
  // Steps that did more than keep a custom wait waiting (the world may have changed).
  std::uint64_t steps() const { return steps_; }

 private:
  enum class WaitKind : int { NextFrame, Seconds, EndOfFrame, FixedStep, Async, Handle };

  struct Hosted final : RoutineHandle {
    const Component* owner = nullptr;
    std::vector<std::shared_ptr<Routine>> stack;  // outermost first
    WaitKind wait = WaitKind::NextFrame;
    int yieldFrame = 0;
    double until = 0;
    std::uint64_t mark = 0;
    std::shared_ptr<YieldInstruction> instruction;
    AsyncOperation* async = nullptr;
    std::shared_ptr<RoutineHandle> awaited;
    bool inStep = false;
    bool stopRequested = false;

    void End(Status status);
  };

  void Advance(Hosted& routine);
  void Honour(Hosted& routine, const Value& yielded);
  void RequestStop(Hosted& routine);
  // Resumes the routines waiting for a fixed step or the end of the frame.
  void ResumePhase(WaitKind kind, std::uint64_t phase);

  const TimeState& time_;
  std::vector<std::shared_ptr<Hosted>> routines_;
  std::uint64_t endOfFrameCount_ = 0;
  std::uint64_t fixedStepCount_ = 0;
  bool anyEnded_ = false;
  std::uint64_t steps_ = 0;
};

}  // namespace engine
