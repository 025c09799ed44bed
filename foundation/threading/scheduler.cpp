/*
 * Worker actions run behind a catch-all that passes what they throw to the shared event, or to the
 * engine log when no handler is registered.
 */
#include "foundation/threading/scheduler.h"

#include "engine/platform/worker_pool.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace ThreadSafe {

ConcurrentEvent<std::exception_ptr>& Scheduler::AsyncComputationExceptionEvent() {
  static ConcurrentEvent<std::exception_ptr> event;
  return event;
}

void Scheduler::StartOnWorkerThread(Action action) {
  engine::WorkerPool::Shared().Post([action = std::move(action)] {
    try {
      action();
    } catch (...) {
      DispatchException(std::current_exception());
    }
  });
}

void Scheduler::DispatchException(std::exception_ptr exception) {
  if (!AsyncComputationExceptionEvent().Invoke(exception)) engine::Log::Exception(exception);
}

void Scheduler::RequireMainThread() {
  // Without a recorded thread no caller counts as the main one, so ExecuteOnMainThread would go on
  // to block on its future.
  if (!Loom3D::Threads::MainThread())
    throw engine::InvalidOperationException("No main thread has been recorded: Loom3D::Init has not run.");
}

}  // namespace ThreadSafe
