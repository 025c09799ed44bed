#pragma once
// Reading routine values as typed results, and making values from typed results.
//
// "Is a T" is exact for plain values: a plain value is a T only when it holds exactly a
// T (no numeric conversions, no base classes; a plain shared_ptr<Derived> is not a
// shared_ptr<Base>). Routine, wait and handle values are a shared_ptr<U> when their object
// is a U (dynamic_cast), so typed views can see the routines and waits they carry. Every
// value is an engine::Value. Empty pointers become the nothing value, the way a null
// reference is null whatever its declared type.
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "engine/core/yield_instruction.h"

namespace RoutineValue {

template <class T>
struct SharedPtrTraits : std::false_type {};
template <class U>
struct SharedPtrTraits<std::shared_ptr<U>> : std::true_type {
  using Element = U;
};

// True and `out` set when `v` is a T.
template <class T>
bool TryGet(const engine::Value& v, T& out) {
  if constexpr (std::is_same_v<T, engine::Value>) {
    out = v;
    return true;
  } else {
    if constexpr (SharedPtrTraits<T>::value) {
      using U = typename SharedPtrTraits<T>::Element;
      if constexpr (std::is_base_of_v<engine::Routine, U>) {
        if (v.IsRoutine()) {
          auto p = std::dynamic_pointer_cast<U>(v.routine());
          if (!p) return false;
          out = std::move(p);
          return true;
        }
      } else if constexpr (std::is_base_of_v<engine::YieldInstruction, U>) {
        if (v.IsInstruction()) {
          auto p = std::dynamic_pointer_cast<U>(v.instruction());
          if (!p) return false;
          out = std::move(p);
          return true;
        }
      } else if constexpr (std::is_same_v<U, engine::RoutineHandle>) {
        if (v.IsHandle()) {
          out = v.handle();
          return true;
        }
      }
    }
    if (const T* p = v.template As<T>()) {
      out = *p;
      return true;
    }
    return false;
  }
}

template <class T>
bool Is(const engine::Value& v) {
  if constexpr (std::is_same_v<T, engine::Value>) {
    return true;
  } else {
    T ignored{};
    return TryGet(v, ignored);
  }
}

// `v` as a T, or T's default when it is not one.
template <class T>
T As(const engine::Value& v) {
  T out{};
  if (!TryGet(v, out)) return T{};
  return out;
}

// The value a routine yields for `x`.
template <class T>
engine::Value From(T&& x) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, engine::Value>) {
    return std::forward<T>(x);
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return {};
  } else if constexpr (std::is_same_v<D, std::any>) {
    return engine::Value::FromAny(std::forward<T>(x));
  } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
    if (!x) return {};
    return engine::Value::Plain(std::string(x));
  } else if constexpr (std::is_constructible_v<engine::Value, D>) {
    return engine::Value(std::forward<T>(x));
  } else if constexpr (SharedPtrTraits<D>::value || std::is_pointer_v<D>) {
    if (!x) return {};
    return engine::Value::Plain(std::forward<T>(x));
  } else {
    return engine::Value::Plain(std::forward<T>(x));
  }
}

// Whether `v` equals T's default by T's own equality (nothing, for a Value).
template <class T>
bool IsDefault(const T& v) {
  if constexpr (std::is_same_v<T, engine::Value>) {
    return v.IsNothing();
  } else if constexpr (std::equality_comparable<T> && std::is_default_constructible_v<T>) {
    return v == T{};
  } else {
    return false;
  }
}

// Whether `v` is an empty reference: a null pointer or function, the nothing value, or a
// handle to a world object that is gone.
template <class T>
bool IsEmptyReference(const T& v) {
  if constexpr (std::is_same_v<T, engine::Value>) {
    return v.IsNothing();
  } else if constexpr (std::is_pointer_v<T> || SharedPtrTraits<T>::value ||
                       std::is_same_v<T, std::nullptr_t>) {
    return v == nullptr;
  } else if constexpr (requires { v.IsAlive(); }) {
    return !v.IsAlive();
  } else if constexpr (requires { typename T::result_type; v == nullptr; }) {
    return v == nullptr;  // std::function
  } else {
    return false;
  }
}

}  // namespace RoutineValue
