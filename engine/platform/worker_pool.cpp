/*
 * Runs posted jobs on a fixed set of threads that share one queue. Post appends under mutex_ and
 * wakes a worker; Run takes the front job, runs it unlocked and then reports idleness. The queue,
 * running_, stopping_ and the handler are guarded by mutex_, while shutdownMutex_ lets one
 * Shutdown at a time join the threads.
 */
#include "engine/platform/worker_pool.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

std::size_t WorkerPool::DefaultThreadCount() {
  // The count may be reported as 0 when it is unknown; 2 is used then.
  unsigned n = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(n == 0 ? 2 : n, 1, 8);
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool;
  return pool;
}

WorkerPool::WorkerPool(std::size_t threadCount) {
  threadCount = std::clamp<std::size_t>(threadCount, 1, 64);
  threads_.reserve(threadCount);
  for (std::size_t i = 0; i < threadCount; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

void WorkerPool::Post(Job job) {
  if (!job) throw ArgumentNullException("job");
  {
    std::lock_guard lock(mutex_);
    if (stopping_) throw InvalidOperationException("The worker pool has shut down.");
    jobs_.push_back(std::move(job));
  }
  work_.notify_one();
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Both parts are needed: a job being run has already left the queue.
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Shutdown() {
  // Separate from mutex_, which the workers must be able to take while they drain the queue during
  // the joins.
  std::lock_guard joining(shutdownMutex_);
  for (auto& t : threads_)
    if (t.get_id() == std::this_thread::get_id())
      throw InvalidOperationException("A worker pool cannot be shut down from one of its own jobs.");
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  // A later Shutdown, such as the destructor's, then finds nothing to join.
  threads_.clear();
}

void WorkerPool::SetExceptionHandler(ExceptionHandler handler) {
  std::lock_guard lock(mutex_);
  onException_ = std::move(handler);
}

void WorkerPool::Run() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping and drained
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    try {
      // Runs without the lock, so a job may itself call Post.
      job();
    } catch (...) {
      ExceptionHandler handler;
      {
        std::lock_guard lock(mutex_);
        // Copied so that the handler, too, runs without the lock.
        handler = onException_;
      }
      try {
        if (handler)
          handler(std::current_exception());
        else
          Log::Exception(std::current_exception());
      } catch (...) {
        // A throwing handler must not take the worker down with it.
      }
    }
    {
      // Comes after any exception handling, so WaitIdle also waits for the handler to return.
      std::lock_guard lock(mutex_);
      --running_;
      if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
  }
}

}  // namespace engine
