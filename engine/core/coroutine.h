#pragma once
// C++20 coroutines as routines: the body co_yields what a step yields.
//   engine::Coroutine Blink() { co_yield nullptr; co_yield std::make_shared<WaitForSeconds>(1.f); }
// `co_yield x` with a plain x yields Value::Plain(x); Values, instructions, handles and
// routines keep their kind. An exception escaping the body leaves MoveNext.
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/routine.h"

namespace engine {

class Coroutine final : public Routine {
 public:
  struct promise_type {
    Value current;
    std::exception_ptr error;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(Value v) noexcept {
      current = std::move(v);
      return {};
    }
    template <class T>
      requires(!std::is_convertible_v<T &&, Value>)
    std::suspend_always yield_value(T&& v) {
      current = Value::Plain(std::forward<T>(v));
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Coroutine() override { Destroy(); }

  bool MoveNext() override {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
    return !handle_.done();
  }
  const Value& Current() const override {
    static const Value nothing;
    return handle_ ? handle_.promise().current : nothing;
  }

  // Moves the coroutine into a shared routine object, as hosts and chains take them.
  std::shared_ptr<Routine> Share() && { return std::make_shared<Coroutine>(std::move(*this)); }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
