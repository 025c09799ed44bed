#pragma once
// A future: one routine started on a runner component and watched to its end.
//
//   auto future = std::make_shared<Future<int>>(LoadCount())->Start(runner);
//   ...
//   if (future->IsRanToCompletion()) use(future->Result());
//
// A future advances its routine at most one step per engine frame, however many drivers
// step it (its runner, and any routine that yielded the future itself). It enters nested
// routines on its own stack, so the runner only ever sees plain values and waits. When the
// routine ends, its result is the last value yielded (by it or a routine nested in it)
// when that value is a T, else T's default. An exception that escapes a step faults the
// future: its error handler runs exactly once and the runner never sees the exception.
// A token is polled at the start of every step and cancels the future when it answers
// cancelled. Futures are always owned by a shared_ptr (Start and Await need it).
//
// Future<> is the untyped base; the future of any value is Future<engine::Value>.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "engine/core/time.h"
#include "engine/core/value.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/cancellation_token.h"
#include "foundation/routines/exception_utils.h"
#include "foundation/routines/flatten_move_next.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"

template <class T = void>
class Future;

template <>
class Future<void> : public virtual engine::Routine, public std::enable_shared_from_this<Future<void>> {
 public:
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  // The process-wide default: writes the exception to the engine log as an exception
  // entry, then rethrows it (which the completion step drops).
  static const ErrorHandler& DefaultExceptionHandler();
  static void SetDefaultExceptionHandler(ErrorHandler handler);

  // A future that has run to completion with `value` and never runs.
  template <class T>
  static std::shared_ptr<Future<T>> FromResult(T value);

  // The handler, or the shared default when none is given.
  void SetErrorHandler(ErrorHandler handler);
  virtual void OnFaulted(const std::exception_ptr& exception);
  virtual void Cleanup();
  virtual void Cancel() = 0;
  void Dispose() { Cancel(); }

  virtual bool IsStarted() const = 0;
  virtual bool IsCancelled() const = 0;
  virtual bool IsRanToCompletion() const = 0;
  virtual bool IsFaulted() const = 0;
  virtual bool IsCompleted() const = 0;
  virtual std::exception_ptr Exception() const = 0;

 protected:
  explicit Future(ErrorHandler handler) { SetErrorHandler(std::move(handler)); }

  ErrorHandler _faulted;
};

template <class T>
class Future final : public Future<void>, public TypedRoutine<T> {
 public:
  using ErrorHandler = Future<void>::ErrorHandler;

  // Nothing runs yet. The handler defaults to the shared default as it is now.
  explicit Future(TypedRoutinePtr<T> routine, ErrorHandler handler = {},
                  std::shared_ptr<ICancellationToken> cancellation = {})
      : Future<void>(std::move(handler)), _enumerator(std::move(routine)), _cancellation(std::move(cancellation)) {}
  // Completed with `result`, never started.
  Future(std::in_place_t, T result) : Future<void>(ErrorHandler()) {
    _result = std::move(result);
    _isRanToCompletion = true;
    Done();
  }

  // Starts this future as an engine routine on the runner, which runs its first step
  // before Start returns. A missing runner fails with the missing-object error.
  std::shared_ptr<Future> Start(const engine::Ref<engine::Component>& runner) {
    auto self = Self();
    _runner = runner;
    auto handle = runner->StartCoroutine(self);
    if (!IsCompleted()) _coroutine = std::move(handle);
    return self;
  }
  std::shared_ptr<Future> Start(engine::Component* runner) {
    if (!runner) throw engine::NullReferenceException();
    return Start(engine::Ref<engine::Component>(runner));
  }

  bool MoveNext() override {
    if (_cancellation && _cancellation->IsCanceled()) {
      Cancel();
      return false;
    }
    if (IsCompleted()) return false;
    const std::int32_t frame = engine::Time::frameCount();
    if (frame == _lastFrame) return true;
    _lastFrame = frame;
    // A local reference keeps the routine alive should the step cancel this future.
    engine::RoutinePtr enumerator = _enumerator;
    try {
      const bool yielded = Coroutines::FlattenMoveNext(_stack, enumerator, _current);
      if (_isCancelled) return false;
      if (yielded) {
        _enumerator = std::move(enumerator);
        return true;
      }
      if (!RoutineValue::TryGet(_current, _result)) _result = T{};
      _isRanToCompletion = true;
    } catch (...) {
      if (_isCancelled) return false;
      _exception = std::current_exception();
    }
    Done();
    return false;
  }

  // The last value the flattened routine yielded; a faulted future throws its exception.
  const engine::Value& Current() const override {
    if (_exception) ExceptionUtils::RethrowException(_exception);
    return _current;
  }
  // Result once completed (so a cancelled or faulted future throws), else T's default.
  T TypedCurrent() const override { return IsCompleted() ? Result() : T{}; }
  void Reset() override { throw engine::NotImplementedException(); }

  void Cancel() override {
    if (IsCompleted()) return;
    _isCancelled = true;
    if (_runner && _coroutine) _runner->StopCoroutine(_coroutine);
    Cleanup();
  }

  void Cleanup() override {
    Future<void>::Cleanup();
    _coroutine = nullptr;
    _enumerator = nullptr;
  }

  // The result; the stored exception when faulted; "Not completed" otherwise.
  const T& Result() const {
    if (_isRanToCompletion) return _result;
    if (_exception) ExceptionUtils::RethrowException(_exception);
    throw engine::Exception("Not completed");
  }
  std::exception_ptr Exception() const override { return _exception; }
  bool IsStarted() const override { return _runner.address() != nullptr; }
  bool IsCancelled() const override { return _isCancelled; }
  bool IsRanToCompletion() const override { return _isRanToCompletion; }
  bool IsFaulted() const override { return static_cast<bool>(_exception); }
  bool IsCompleted() const override { return _isRanToCompletion || _isCancelled || IsFaulted(); }

  // A routine that waits for this future: it yields T's default while the future runs,
  // then throws the future's exception, or yields its result once and ends.
  TypedRoutinePtr<T> Await() { return std::make_shared<AwaitRoutine>(Self()); }

 private:
  class AwaitRoutine final : public TypedRoutine<T> {
   public:
    explicit AwaitRoutine(std::shared_ptr<Future> future)
        : _future(std::move(future)), _current(RoutineValue::From(T{})) {}
    bool MoveNext() override {
      if (!_future->IsCompleted()) return true;
      if (_done) return false;
      if (_future->_exception) ExceptionUtils::RethrowException(_future->_exception);
      _done = true;
      engine::Value result = RoutineValue::From(_future->_result);
      // An engine routine handle is not handed on as a result.
      if (!result.IsHandle()) {
        _typed = _future->_result;
        _current = std::move(result);
      }
      return true;
    }
    const engine::Value& Current() const override { return _current; }
    T TypedCurrent() const override { return _typed; }

   private:
    std::shared_ptr<Future> _future;
    engine::Value _current;
    T _typed{};
    bool _done = false;
  };

  std::shared_ptr<Future> Self() {
    auto self = weak_from_this().lock();
    if (!self) throw engine::InvalidOperationException("A future must be owned by a shared_ptr to be started or awaited.");
    return std::static_pointer_cast<Future>(std::move(self));
  }

  // The completion step: the handler once for a fault (what it throws is dropped), then
  // clean-up. Result, exception, current value and stack stay.
  void Done() {
    if (IsFaulted()) {
      try {
        OnFaulted(_exception);
      } catch (...) {
      }
    }
    Cleanup();
  }

  RoutineStack _stack;
  T _result{};
  engine::RoutinePtr _enumerator;
  std::shared_ptr<ICancellationToken> _cancellation;
  engine::Ref<engine::Component> _runner;
  std::shared_ptr<engine::RoutineHandle> _coroutine;
  std::exception_ptr _exception;
  bool _isCancelled = false;
  bool _isRanToCompletion = false;
  engine::Value _current;
  std::int32_t _lastFrame = -1;
};

template <class T>
std::shared_ptr<Future<T>> Future<void>::FromResult(T value) {
  return std::make_shared<Future<T>>(std::in_place, std::move(value));
}
