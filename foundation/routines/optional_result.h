#pragma once
// An option value: a T or nothing.
//
//   OptionalResult<int> some = 5;                         // from a value: Create
//   OptionalResult<int> none = OptionalResult<>::None;    // the typeless none
//   auto held = OptionalResult<Node*>(std::in_place, nullptr);  // holds even an empty reference
//
// OptionalResult<> (void) is the typeless class: it cannot be constructed, and its one
// value None converts to the empty option of any T. Converting a T gives the empty option
// for an empty reference (a null pointer, an empty function, a gone world object) and a
// full one otherwise; the in_place construction and OptionalResult<T>::Some hold any value.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/type_name.h"
#include "foundation/routines/empty_array.h"
#include "foundation/routines/routine_traits.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"
#include "foundation/routines/value_text.h"

template <class T = void>
class OptionalResult;

template <>
class OptionalResult<void> {
 public:
  // The typeless none; converts to OptionalResult<T>::None() for any T.
  static const OptionalResult None;

  // The empty option for an empty reference, else an option holding the value.
  template <class T>
  static OptionalResult<T> Create(T value) {
    return OptionalResult<T>(std::move(value));
  }
  // An option holding the value; an empty reference fails with ArgumentNullException("value").
  template <class T>
  static OptionalResult<T> Some(T value) {
    if (RoutineValue::IsEmptyReference(value)) throw engine::ArgumentNullException("value");
    return OptionalResult<T>(std::in_place, std::move(value));
  }

 private:
  OptionalResult() = default;
};

inline const OptionalResult<void> OptionalResult<void>::None{};

template <class T>
class OptionalResult {
  static_assert(!std::is_void_v<T>);

 public:
  using ValueType = T;

  // The empty option.
  OptionalResult() = default;
  OptionalResult(const OptionalResult<void>&) {}
  // Conversion from a value: the empty option for an empty reference.
  OptionalResult(T value) {
    if (!RoutineValue::IsEmptyReference(value)) {
      _value = std::move(value);
      _hasValue = true;
    }
  }
  // Holds the value, whatever it is.
  OptionalResult(std::in_place_t, T value) : _value(std::move(value)), _hasValue(true) {}

  static OptionalResult Some(T value) { return OptionalResult(std::in_place, std::move(value)); }
  static const OptionalResult& None() {
    static const OptionalResult none;
    return none;
  }

  bool HasValue() const { return _hasValue; }
  bool HasNothing() const { return !_hasValue; }

  const T& Value() const {
    if (!_hasValue) throw engine::InvalidOperationException("The option does not have a value");
    return _value;
  }
  T ValueOrDefault() const { return _hasValue ? _value : T{}; }
  T ValueOr(const T& fallback) const { return _hasValue ? _value : fallback; }
  // The function is called only when the option is empty.
  template <class F>
    requires(std::invocable<F&> && !std::convertible_to<F, T>)
  T ValueOr(F&& fallback) const {
    if (_hasValue) return _value;
    return Call(fallback);
  }
  bool TryGetValue(T& value) const {
    value = _hasValue ? _value : T{};
    return _hasValue;
  }

  // With actions: the one that applies is called (an absent one is skipped). With
  // functions: the result of the one that applies (which must be given).
  template <class FNone, class FSome>
  auto Match(FNone&& none, FSome&& some) const {
    using R = std::invoke_result_t<FSome&, const T&>;
    if constexpr (std::is_void_v<R>) {
      if (_hasValue) {
        if (!Absent(some)) some(_value);
      } else if (!Absent(none)) {
        none();
      }
    } else {
      if (_hasValue) return Call(some, _value);
      return static_cast<R>(Call(none));
    }
  }

  void ForEach(const auto& action) const {
    if (_hasValue) Call(action, _value);
  }

  // The function's result as an option (an empty reference gives the empty option).
  template <class F>
  auto Select(F&& f) const {
    using R = std::remove_cvref_t<decltype(CallIndexed(f, _value))>;
    if (!_hasValue) return OptionalResult<R>::None();
    return OptionalResult<R>(CallIndexed(f, _value));
  }
  template <class F>
  OptionalResult Where(F&& predicate) const {
    if (_hasValue && CallIndexed(predicate, _value)) return *this;
    return None();
  }

  std::shared_ptr<const std::vector<T>> ToArray() const {
    if (!_hasValue) return EmptyArray<T>::Array();
    return std::make_shared<const std::vector<T>>(1, _value);
  }

  // A routine over a copy of the option: one value when full, none when empty.
  TypedRoutinePtr<T> GetEnumerator() const { return std::make_shared<Enumeration>(*this); }
  TypedRoutinePtr<T> SelectMany() const { return GetEnumerator(); }

  bool Equals(const OptionalResult& other) const {
    if (_hasValue != other._hasValue) return false;
    return !_hasValue || _value == other._value;
  }
  bool Equals(const engine::Value& obj) const {
    const auto* other = obj.As<OptionalResult>();
    return other && Equals(*other);
  }
  friend bool operator==(const OptionalResult& a, const OptionalResult& b) { return a.Equals(b); }

  std::int32_t GetHashCode() const {
    if (!_hasValue) return 0;
    if constexpr (requires { { _value.GetHashCode() } -> std::convertible_to<std::int32_t>; })
      return _value.GetHashCode();
    else if constexpr (requires { std::hash<T>{}(_value); })
      return static_cast<std::int32_t>(std::hash<T>{}(_value));
    else
      return 1;
  }

  std::string ToString() const {
    if (!_hasValue) return engine::Format("OptionalResult<{0}>.None", ValueText::TypeName<T>());
    std::string text = RoutineValue::IsEmptyReference(_value) ? std::string() : ValueText::Of(_value);
    return engine::Format("OptionalResult<{0}>.Some={1}", ValueText::TypeName<T>(), text);
  }
  // The formatter's text for the value; the plain text when empty.
  template <class F>
  std::string ToString(F&& formatter) const {
    if (!_hasValue) return ToString();
    return Call(formatter, _value);
  }

 private:
  class Enumeration final : public TypedRoutine<T> {
   public:
    explicit Enumeration(OptionalResult option) : _option(std::move(option)) {}
    bool MoveNext() override {
      if (_stepped || !_option._hasValue) return false;
      _stepped = true;
      _current = RoutineValue::From(_option._value);
      return true;
    }
    const engine::Value& Current() const override { return _current; }
    T TypedCurrent() const override { return _stepped ? _option._value : T{}; }
    void Reset() override { throw engine::NotSupportedException(); }

   private:
    OptionalResult _option;
    engine::Value _current;
    bool _stepped = false;
  };

  // Only function pointers and std::function can be absent.
  template <class F>
  static bool Absent(const F& f) {
    using D = std::remove_cvref_t<F>;
    if constexpr (std::is_pointer_v<D> || RoutineTraits::IsStdFunction<D>::value)
      return !f;
    else
      return false;
  }
  // Calls a given function; an absent one fails as calling a missing function does.
  template <class F, class... A>
  static decltype(auto) Call(F& f, A&&... args) {
    if (Absent(f)) throw engine::NullReferenceException();
    return f(std::forward<A>(args)...);
  }
  // A function of the value, or of the value and its index (always 0).
  template <class F>
  static decltype(auto) CallIndexed(F& f, const T& value) {
    if constexpr (std::invocable<F&, const T&, int>)
      return Call(f, value, 0);
    else
      return Call(f, value);
  }

  T _value{};
  bool _hasValue = false;
};

struct OptionalResultExtensions {
  // An option holding the routine itself; an absent routine fails as Some does.
  template <class R>
    requires std::is_base_of_v<engine::Routine, R>
  static OptionalResult<std::shared_ptr<R>> ToOption(std::shared_ptr<R> routine) {
    return OptionalResult<>::Some(std::move(routine));
  }
};
