#pragma once
// A bounded pool of worker threads running posted jobs in posting order (one at a time
// per thread). A job's exception goes to the pool's exception handler (by default the
// engine log), never ends the process. Destruction runs the jobs still queued, then
// joins the threads.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  using Job = std::function<void()>;
  using ExceptionHandler = std::function<void(std::exception_ptr)>;

  // threadCount is clamped to 1 .. 64.
  explicit WorkerPool(std::size_t threadCount = DefaultThreadCount());
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static std::size_t DefaultThreadCount();
  // The process-wide pool, made on first use.
  static WorkerPool& Shared();

  // Queues a job; fails with InvalidOperationException once the pool shuts down.
  void Post(Job job);
  // Blocks until every job posted so far has finished.
  void WaitIdle();
  // Runs what is queued, then stops and joins the threads (also done by the destructor).
  // Not from one of the pool's own jobs (InvalidOperationException).
  void Shutdown();
  void SetExceptionHandler(ExceptionHandler handler);
  std::size_t ThreadCount() const { return threads_.size(); }

 private:
  void Run();

  std::mutex shutdownMutex_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  ExceptionHandler onException_;
  std::vector<std::thread> threads_;
};

}  // namespace engine
