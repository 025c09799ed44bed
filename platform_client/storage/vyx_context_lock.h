#pragma once
// A re-entrant lock per context (a full file path): operations on one path are
// serialised, different paths run in parallel. The map only holds contexts in use.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

class VyxContextLock {
 public:
  struct LockObject {
    std::shared_ptr<std::recursive_mutex> locker = std::make_shared<std::recursive_mutex>();
    std::int32_t count = 0;  // holders and waiters
  };

  // Runs the function while holding the context's lock; the lock is given back also
  // when it throws. Answers the function's result.
  template <class F>
  auto With(const std::string& context, F&& function) -> std::invoke_result_t<F&> {
    Held held(*this, context);
    std::lock_guard guard(*held.locker);
    return function();
  }

  std::shared_ptr<std::recursive_mutex> GetLock(const std::string& context);
  void ReturnLock(const std::string& context);
  // Contexts in use (tests).
  std::size_t ActiveContexts() const;

 private:
  // Returns the lock on every way out of With.
  struct Held {
    Held(VyxContextLock& owner, const std::string& context)
        : owner(owner), context(context), locker(owner.GetLock(context)) {}
    ~Held() { owner.ReturnLock(context); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    VyxContextLock& owner;
    const std::string& context;
    std::shared_ptr<std::recursive_mutex> locker;
  };

  mutable std::mutex mapLock_;
  std::map<std::string, LockObject> contextLocks;
};
