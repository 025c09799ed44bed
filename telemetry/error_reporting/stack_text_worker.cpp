#include "telemetry/error_reporting/stack_text_worker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "foundation/threading/main_thread_computation_queue.h"

namespace Zintu::Services::ErrorAnalytics::StackTextWorker {
namespace {

struct Request {
  StackCapture::RawStack stack;
  StackCapture::Form form;
  std::string through;
  std::function<void(std::string)> then;
};

struct Worker {
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Request> requests;
  bool busy = false;
  bool started = false;
  // Held while a continuation runs; the exit handler takes it to stop them for good.
  std::mutex delivering;
  bool exiting = false;
};

// Never destroyed: the thread may still be reading a stack while the process exits.
std::atomic<Worker*> theWorker{nullptr};

Worker& TheWorker() {
  static const bool made = [] {
    theWorker = new Worker;
    // A forked child has no such thread (and maybe a lock it held): it starts anew.
    pthread_atfork(nullptr, nullptr, [] { theWorker = new Worker; });
    return true;
  }();
  (void)made;
  return *theWorker;
}

void Run() {
  auto& worker = TheWorker();
  // Background work: the frame loop goes first on a busy machine.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  StackCapture::WarmUp();
  for (;;) {
    Request request;
    {
      std::unique_lock guard(worker.lock);
      worker.wake.wait(guard, [&] { return !worker.requests.empty(); });
      request = std::move(worker.requests.front());
      worker.requests.pop_front();
      worker.busy = true;
    }
    std::string text;
    try {
      text = StackCapture::Text(request.stack, request.form, request.through);
    } catch (...) {
      // Out of memory reading the debug information: the report goes without its stack.
    }
    {
      std::lock_guard delivering(worker.delivering);
      if (!worker.exiting && request.then) {
        try {
          request.then(std::move(text));
        } catch (...) {
        }
      }
    }
    {
      std::lock_guard guard(worker.lock);
      worker.busy = false;
      if (worker.requests.empty()) worker.idle.notify_all();
    }
  }
}

void StartLocked(Worker& worker) {
  if (worker.started) return;
  worker.started = true;
  // Continuations post to the main thread's inbox: made now, it outlives the exit handler.
  MainThreadComputationQueue::PendingCount();
  std::atexit([] {
    auto& w = TheWorker();
    std::lock_guard delivering(w.delivering);
    w.exiting = true;
  });
  std::thread(&Run).detach();
}

}  // namespace

void Post(StackCapture::RawStack stack, StackCapture::Form form, std::string through,
          std::function<void(std::string)> then) {
  auto& worker = TheWorker();
  std::lock_guard guard(worker.lock);
  StartLocked(worker);
  worker.requests.push_back({stack, form, std::move(through), std::move(then)});
  worker.wake.notify_one();
}

void Start() {
  auto& worker = TheWorker();
  std::lock_guard guard(worker.lock);
  StartLocked(worker);
}

void WaitIdle() {
  auto& worker = TheWorker();
  std::unique_lock guard(worker.lock);
  if (!worker.started) return;
  worker.idle.wait(guard, [&] { return worker.requests.empty() && !worker.busy; });
}

}  // namespace Zintu::Services::ErrorAnalytics::StackTextWorker
