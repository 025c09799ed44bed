#pragma once
// A routine that waits, a frame at a time, until a value or a failure is signalled to it
// from outside. Run by a future, the signalled value becomes the future's result and a
// failure faults it. AwaitEnumerator<> is the untyped one, with Signal() without a value.
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/value.h"
#include "foundation/routines/exception_utils.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"

template <class T = engine::Value>
class AwaitEnumerator : public TypedRoutine<T> {
 public:
  AwaitEnumerator() : _current(RoutineValue::From(T{})) {}

  // At most one more step will yield.
  bool IsSignaled() const { return _signaledCounter < 2; }

  bool MoveNext() override {
    if (_exception) ExceptionUtils::RethrowException(_exception);
    const std::int32_t taken = _signaledCounter;
    // Stays at the lowest value rather than wrapping round into "waiting" again.
    if (taken > std::numeric_limits<std::int32_t>::min()) _signaledCounter = taken - 1;
    return taken > 0;
  }
  const engine::Value& Current() const override { return _current; }
  T TypedCurrent() const override { return _value; }

  // A default value ends the routine at the next step without being stored; any other is
  // yielded once more at the next step, and the step after ends the routine.
  void Signal(T value) {
    if (RoutineValue::IsDefault(value)) {
      _signaledCounter = 0;
      return;
    }
    _value = std::move(value);
    _current = RoutineValue::From(_value);
    _signaledCounter = 1;
  }
  void Signal()
    requires std::is_same_v<T, engine::Value>
  {
    Signal(engine::Value());
  }

  // The next step throws the exception (and so does every step after it).
  void Fail(std::exception_ptr exception) {
    _exception = std::move(exception);
    _signaledCounter = 0;
  }

  void Reset() override { _signaledCounter = std::numeric_limits<std::int32_t>::max(); }

  void Dispose() {
    if constexpr (requires { _value->Dispose(); }) {
      if (_value) _value->Dispose();
    } else if constexpr (requires { _value.Dispose(); }) {
      _value.Dispose();
    }
  }

 private:
  std::int32_t _signaledCounter = std::numeric_limits<std::int32_t>::max();
  T _value{};
  std::exception_ptr _exception;
  engine::Value _current;
};
