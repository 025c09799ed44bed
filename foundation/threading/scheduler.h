#pragma once
// Hands work between threads: actions posted to the main thread run at its next
// frame; ExecuteOnMainThread waits for the action and always wakes, carrying the
// action's exception back; worker actions report their exceptions through
// AsyncComputationExceptionEvent. A waiter whose action can no longer run because
// the application quit wakes with an InvalidOperationException.
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#include "engine/runtime/exceptions.h"
#include "foundation/threading/loom3d.h"
#include "foundation/threading/main_thread_computation_queue.h"
#include "foundation/utilities/concurrent_event.h"

namespace ThreadSafe {

class Scheduler {
 public:
  using Action = std::function<void()>;

  // Handlers may be added and removed from any thread.
  static ConcurrentEvent<std::exception_ptr>& AsyncComputationExceptionEvent();

  // Runs at the next drain, also when posted from the main thread itself.
  static void StartOnMainThread(Action action) { MainThreadComputationQueue::Enqueue(std::move(action)); }

  // Inline on the main thread; elsewhere blocks until the main thread has run it and
  // returns its result (an exception it throws is thrown here). Fails at once, instead
  // of waiting for ever, when no main thread has been recorded (Loom3D::Init not run).
  template <class F>
  static std::invoke_result_t<F&> ExecuteOnMainThread(F&& function) {
    using R = std::invoke_result_t<F&>;
    if (Loom3D::Threads::OnMainThread()) return function();
    RequireMainThread();
    auto promise = std::make_shared<std::promise<R>>();
    auto result = promise->get_future();
    MainThreadComputationQueue::Enqueue(
        [promise, &function] {
          try {
            if constexpr (std::is_void_v<R>) {
              function();
              promise->set_value();
            } else {
              promise->set_value(function());
            }
          } catch (...) {
            promise->set_exception(std::current_exception());
          }
        },
        [promise] { promise->set_exception(std::make_exception_ptr(MainThreadStopped())); });
    return result.get();
  }

  // Runs on a pooled thread; an exception goes to DispatchException.
  // (A function with a result may be passed too; its result is dropped.)
  static void StartOnWorkerThread(Action action);

  // Invokes the handlers; with none the exception goes to the engine log as an
  // exception entry, so it is never silently lost and never ends the process.
  static void DispatchException(std::exception_ptr exception);

 private:
  static void RequireMainThread();
  static engine::InvalidOperationException MainThreadStopped() {
    return engine::InvalidOperationException("The application quit before the main thread ran the action.");
  }
};

}  // namespace ThreadSafe
