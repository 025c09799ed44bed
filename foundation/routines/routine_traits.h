#pragma once
// Compile-time facts about the functions handed to the combinators: whether a function
// returns a routine, a typed routine (and of what), or a plain value.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/routine.h"
#include "foundation/routines/typed_routine.h"

namespace RoutineTraits {

template <class U, class = void>
struct TypedOf {
  static constexpr bool value = false;
  using Type = engine::Value;
};
template <class U>
struct TypedOf<U, std::void_t<typename U::ValueType>> {
  static constexpr bool value = std::is_base_of_v<TypedRoutine<typename U::ValueType>, U>;
  using Type = typename U::ValueType;
};

// What a function result R is: a routine (shared_ptr to one, or a Coroutine by value),
// and whether it is a typed routine of `Out`.
template <class R>
struct RoutineResult {
  static constexpr bool isRoutine = false;
  static constexpr bool isTyped = false;
};
template <class U>
  requires std::is_base_of_v<engine::Routine, U>
struct RoutineResult<std::shared_ptr<U>> {
  static constexpr bool isRoutine = true;
  static constexpr bool isTyped = TypedOf<U>::value;
  using Out = typename TypedOf<U>::Type;
};
template <>
struct RoutineResult<engine::Coroutine> {
  static constexpr bool isRoutine = true;
  static constexpr bool isTyped = false;
};

template <class R>
constexpr bool IsRoutineResult = RoutineResult<std::remove_cvref_t<R>>::isRoutine;
template <class R>
constexpr bool IsTypedRoutineResult = RoutineResult<std::remove_cvref_t<R>>::isTyped;
template <class R>
using TypedOut = typename RoutineResult<std::remove_cvref_t<R>>::Out;

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// A routine result as a shared routine.
template <class R>
engine::RoutinePtr ToRoutine(R&& r) {
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, engine::Coroutine>)
    return std::move(r).Share();
  else
    return engine::RoutinePtr(std::forward<R>(r));
}

// `f` as the std::function an operation stores: an empty function stays empty (so that
// the operation fails only when the chain reaches it), a Coroutine result is shared.
template <class Stored, class F>
Stored StoreFunction(F&& f) {
  using D = std::remove_cvref_t<F>;
  if constexpr (IsStdFunction<D>::value || std::is_pointer_v<D>) {
    if (!f) return Stored{};
  }
  if constexpr (std::is_constructible_v<Stored, F>) {
    return Stored(std::forward<F>(f));
  } else {
    return Stored([g = std::forward<F>(f)](auto&&... args) {
      return ToRoutine(g(std::forward<decltype(args)>(args)...));
    });
  }
}

}  // namespace RoutineTraits
