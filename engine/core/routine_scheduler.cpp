#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {
// Frame times summed in binary fractions fall a hair short of the decimal total (ten
// frames of 0.1 s make 0.9999999999999999 s); a wait must not lose a frame to that.
constexpr double kSecondsTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

void RoutineScheduler::Hosted::End(Status status) {
  if (status_ == Status::Running) status_ = status;
  instruction.reset();
  async = nullptr;
  awaited.reset();
}

std::shared_ptr<RoutineHandle> RoutineScheduler::Start(Component& owner, std::shared_ptr<Routine> routine) {
  auto hosted = std::make_shared<Hosted>();
  hosted->owner = &owner;
  hosted->stack.reserve(4);
  hosted->stack.push_back(std::move(routine));
  routines_.push_back(hosted);
  Advance(*hosted);
  return hosted;
}

void RoutineScheduler::RequestStop(Hosted& routine) {
  if (routine.IsDone()) return;
  if (routine.inStep) {
    // Its step is still on the call stack: end it once the step returns.
    routine.stopRequested = true;
    return;
  }
  routine.End(RoutineHandle::Status::Stopped);
  routine.stack.clear();
  anyEnded_ = true;
}

void RoutineScheduler::Stop(const Component& owner, const RoutineHandle* handle) {
  if (!handle) return;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Hosted& r = *routines_[i];
    if (&r == handle) {
      if (r.owner == &owner) RequestStop(r);
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Hosted& r = *routines_[i];
    if (r.owner == &owner) RequestStop(r);
  }
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < routines_.size(); ++i) RequestStop(*routines_[i]);
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->IsRunning(); }));
}

void RoutineScheduler::Advance(Hosted& r) {
  r.inStep = true;
  r.instruction.reset();
  r.async = nullptr;
  r.awaited.reset();
  try {
    while (!r.stopRequested) {
      Routine* top = r.stack.back().get();
      bool more = top->MoveNext();
      // A custom wait that keeps waiting (a predicate polled each frame) changed nothing.
      if (!more || !dynamic_cast<CustomYieldInstruction*>(top)) ++steps_;
      if (r.stopRequested) break;
      if (!more) {
        r.stack.pop_back();
        if (r.stack.empty()) {
          r.End(RoutineHandle::Status::Finished);
          break;
        }
        continue;  // the parent goes on within this step
      }
      const Value& yielded = top->Current();
      if (yielded.IsRoutine()) {
        const auto& nested = yielded.routine();
        for (const auto& active : r.stack)
          if (active == nested) throw InvalidOperationException("A routine cannot yield itself or one of its parents.");
        r.stack.push_back(nested);  // started within the step that yielded it
        continue;
      }
      Honour(r, yielded);
      break;
    }
  } catch (...) {
    LogStream::Instance().ReportUnhandled(std::current_exception());
    r.End(RoutineHandle::Status::Faulted);
  }
  r.inStep = false;
  if (r.stopRequested) r.End(RoutineHandle::Status::Stopped);
  if (r.IsDone()) {
    r.stack.clear();
    anyEnded_ = true;
  }
}

void RoutineScheduler::Honour(Hosted& r, const Value& yielded) {
  r.yieldFrame = time_.frameCount;
  r.wait = WaitKind::NextFrame;
  if (yielded.IsHandle()) {
    r.wait = WaitKind::Handle;
    r.awaited = yielded.handle();
    return;
  }
  if (!yielded.IsInstruction()) return;
  YieldInstruction* instruction = yielded.instruction().get();
  if (auto* seconds = dynamic_cast<WaitForSeconds*>(instruction)) {
    r.wait = WaitKind::Seconds;
    // A NaN wait would never end; it and negative waits count as no wait (next frame).
    const double wait = seconds->seconds > 0 ? static_cast<double>(seconds->seconds) : 0.0;
    r.until = time_.time + wait;
  } else if (dynamic_cast<WaitForEndOfFrame*>(instruction)) {
    r.wait = WaitKind::EndOfFrame;
    r.mark = endOfFrameCount_;
  } else if (dynamic_cast<WaitForFixedUpdate*>(instruction)) {
    r.wait = WaitKind::FixedStep;
    r.mark = fixedStepCount_;
  } else if (auto* async = dynamic_cast<AsyncOperation*>(instruction)) {
    r.wait = WaitKind::Async;
    r.instruction = yielded.instruction();  // keeps the operation alive while waited on
    r.async = async;
  }
}

void RoutineScheduler::ResumeFrame() {
  const int frame = time_.frameCount;
  const double now = time_.time;
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Hosted& r = *routines_[i];
    if (r.IsDone() || r.inStep || r.yieldFrame >= frame) continue;
    bool ready = false;
    switch (r.wait) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Seconds: ready = now + kSecondsTolerance >= r.until; break;
      case WaitKind::Async: ready = r.async->isDone(); break;
      case WaitKind::Handle: ready = !r.awaited || r.awaited->IsDone(); break;
      case WaitKind::EndOfFrame:
      case WaitKind::FixedStep: break;
    }
    if (ready) Advance(r);
  }
}

double RoutineScheduler::SecondsUntilDue(double realtimeNow) const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& hosted : routines_) {
    const Hosted& r = *hosted;
    if (r.IsDone()) continue;
    if (r.stack.size() > 1 && dynamic_cast<const CustomYieldInstruction*>(r.stack.back().get())) {
      // A custom wait is polled every frame; a real-time wait knows when it ends.
      const auto* wait = dynamic_cast<const WaitForSecondsRealtime*>(r.stack.back().get());
      if (!wait) return 0;
      due = std::min(due, std::max(0.0, wait->SecondsLeft(realtimeNow)));
      continue;
    }
    switch (r.wait) {
      case WaitKind::Seconds:
        if (time_.timeScale > 0) due = std::min(due, std::max(0.0, (r.until - time_.time) / time_.timeScale));
        break;
      case WaitKind::Handle: break;  // the awaited routine answers for itself
      default: return 0;
    }
  }
  return due;
}

void RoutineScheduler::ResumeFixedStep() { ResumePhase(WaitKind::FixedStep, ++fixedStepCount_); }

void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(WaitKind::EndOfFrame, ++endOfFrameCount_); }

void RoutineScheduler::ResumePhase(WaitKind kind, std::uint64_t phase) {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Hosted& r = *routines_[i];
    // A routine that yielded during this very phase waits for the next one.
    if (r.IsDone() || r.inStep || r.wait != kind || r.mark >= phase) continue;
    Advance(r);
  }
}

void RoutineScheduler::Compact() {
  if (!anyEnded_) return;
  anyEnded_ = false;
  std::erase_if(routines_, [](const std::shared_ptr<Hosted>& r) { return r->IsDone() && !r->inStep; });
}

}  // namespace engine
