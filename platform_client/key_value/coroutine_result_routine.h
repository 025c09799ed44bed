#pragma once
// A coroutine seen as a typed routine: its last value is the result. Shared by the
// platform clients built on routines (key-value store, identity, configuration).
#include <utility>

#include "engine/core/coroutine.h"
#include "foundation/routines/typed_routine.h"

template <class T>
class CoroutineResultRoutine final : public TypedRoutine<T> {
 public:
  explicit CoroutineResultRoutine(engine::Coroutine body) : _body(std::move(body)) {}
  bool MoveNext() override { return _body.MoveNext(); }
  const engine::Value& Current() const override { return _body.Current(); }
  T TypedCurrent() const override {
    const T* value = _body.Current().template As<T>();
    return value ? *value : T{};
  }

 private:
  engine::Coroutine _body;
};

// Inside a coroutine: steps the platform request routine `routine` to its end, handing
// its waits on, and leaves its response in `response`. Errors end the coroutine.
#define VYX_AWAIT_RESPONSE(routine, response)              \
  do {                                                     \
    while ((routine)->MoveNext()) {                        \
      if ((routine)->TypedCurrent()) continue;             \
      co_yield (routine)->Current();                       \
    }                                                      \
    (response) = (routine)->TypedCurrent();                \
  } while (false)
