/*
 * Holds one process-wide callback for low-memory notices and passes it to the scheduler when
 * OnWarning is called.
 */
#include "foundation/device/memory_warning_delegate.h"

#include "foundation/threading/scheduler.h"

namespace {
struct State {
  bool initialized = false;
  std::function<void()> warningCallback;
};
State& TheState() {
  static State state;
  return state;
}
}  // namespace

void MemoryWarningDelegate::SetCallback(std::function<void()> callback) {
  if (!TheState().initialized) Init();
  // Replaces any earlier callback; an empty function turns the notice off.
  TheState().warningCallback = std::move(callback);
}

void MemoryWarningDelegate::Init() {
  // The native registration has nothing to register with here.
  TheState().initialized = true;
}

void MemoryWarningDelegate::OnWarning() {
  // Copied first, so a SetCallback made while it runs does not destroy the running function.
  auto callback = TheState().warningCallback;
  if (callback) ThreadSafe::Scheduler::ExecuteOnMainThread(callback);
}

bool MemoryWarningDelegate::initialized() { return TheState().initialized; }

void MemoryWarningDelegate::ResetForTests() { TheState() = State(); }
