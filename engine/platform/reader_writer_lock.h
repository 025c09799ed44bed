#pragma once
// Many readers or one writer. Guards release on scope exit.
#include <mutex>
#include <shared_mutex>

namespace engine {

class ReaderWriterLock {
 public:
  using ReadGuard = std::shared_lock<std::shared_mutex>;
  using WriteGuard = std::unique_lock<std::shared_mutex>;

  [[nodiscard]] ReadGuard Read() const { return ReadGuard(mutex_); }
  [[nodiscard]] WriteGuard Write() const { return WriteGuard(mutex_); }

  // Explicit forms for code that cannot use a scope.
  void EnterReadLock() const { mutex_.lock_shared(); }
  void ExitReadLock() const { mutex_.unlock_shared(); }
  void EnterWriteLock() const { mutex_.lock(); }
  void ExitWriteLock() const { mutex_.unlock(); }

 private:
  mutable std::shared_mutex mutex_;
};

}  // namespace engine
