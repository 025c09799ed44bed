#pragma once
// Routines of one step, which chains start or end with: an action run as a step without
// a value, and one value (a function's result, an object seen as T, or a T).
#include <functional>
#include <utility>

#include "engine/runtime/exceptions.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"

// Its first step runs the action and ends without producing a value.
class YieldActionRoutine final : public engine::Routine {
 public:
  explicit YieldActionRoutine(std::function<void()> action) : _action(std::move(action)) {}
  bool MoveNext() override {
    if (_done) return false;
    _done = true;
    if (!_action) throw engine::NullReferenceException();
    std::exchange(_action, nullptr)();
    return false;
  }
  const engine::Value& Current() const override { return _current; }
  void Reset() override { throw engine::NotSupportedException(); }

 private:
  std::function<void()> _action;
  engine::Value _current;
  bool _done = false;
};

// One step producing a value, then the end. The value is made at the first step by
// Produce, which may throw.
template <class T, class Derived>
class SingleValueRoutine : public TypedRoutine<T> {
 public:
  bool MoveNext() override {
    if (_stepped) return false;
    _stepped = true;
    static_cast<Derived*>(this)->Produce(_typed, _current);
    return true;
  }
  const engine::Value& Current() const override { return _current; }
  T TypedCurrent() const override { return _typed; }
  void Reset() override { throw engine::NotSupportedException(); }

 private:
  T _typed{};
  engine::Value _current;
  bool _stepped = false;
};

template <class T>
class YieldFactoryRoutine final : public SingleValueRoutine<T, YieldFactoryRoutine<T>> {
 public:
  explicit YieldFactoryRoutine(std::function<T()> factory) : _factory(std::move(factory)) {}
  void Produce(T& typed, engine::Value& current) {
    if (!_factory) throw engine::NullReferenceException();
    typed = std::exchange(_factory, nullptr)();
    current = RoutineValue::From(typed);
  }

 private:
  std::function<T()> _factory;
};

// An object seen as T: null stays null, an object of another type fails the step.
template <class T>
class YieldObjectRoutine final : public SingleValueRoutine<T, YieldObjectRoutine<T>> {
 public:
  explicit YieldObjectRoutine(engine::Value obj) : _obj(std::move(obj)) {}
  void Produce(T& typed, engine::Value& current) {
    if (_obj.IsNothing()) return;
    if (!RoutineValue::TryGet(_obj, typed)) throw engine::InvalidCastException();
    current = std::move(_obj);
  }

 private:
  engine::Value _obj;
};

template <class T>
class YieldValueRoutine final : public SingleValueRoutine<T, YieldValueRoutine<T>> {
 public:
  explicit YieldValueRoutine(T obj) : _obj(std::move(obj)) {}
  void Produce(T& typed, engine::Value& current) {
    current = RoutineValue::From(_obj);
    typed = std::move(_obj);
  }

 private:
  T _obj;
};
