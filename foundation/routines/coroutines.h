#pragma once
// Combinators that build routine chains. Each call that takes a routine makes exactly one
// chain operation and returns it; given an operation of an existing chain, the new
// operation joins that chain (at its end), so a run of combinators is one flat chain run
// by one EnumerationContext. No function or action given here runs at the call: each runs
// when the chain reaches its operation, and a missing one fails only then.
//
//   auto chain = Coroutines::ContinueWith<int>(Load(), [](int n) { return n * 10; });
//   auto safe = Coroutines::Catch(chain, [](std::exception_ptr) { return -1; });
//
// A function's result type picks the operation: a routine (shared_ptr or Coroutine) is
// run in place of the operation; a typed routine of X gives a typed view of X; void is an
// action; anything else is the chain's next value. Functions of TIn receive the chain's
// value as TIn (TIn's default when it is not one).
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/routine.h"
#include "foundation/routines/catch_operations.h"
#include "foundation/routines/empty_enumerator.h"
#include "foundation/routines/flatten_move_next.h"
#include "foundation/routines/routine_traits.h"
#include "foundation/routines/single_step_routines.h"
#include "foundation/routines/typed_routine.h"
#include "foundation/routines/yield_operations.h"

namespace Coroutines {

// ---- Continuations -------------------------------------------------------------------

// Continues with a function of no arguments: a routine, a typed routine, a value or an
// action.
template <class F>
  requires std::invocable<F&>
auto ContinueWith(const engine::RoutinePtr& head, F next) {
  using R = std::invoke_result_t<F&>;
  using namespace RoutineTraits;
  if constexpr (std::is_void_v<R>) {
    return engine::RoutinePtr(EnumerationContext::Append<YieldWithPostActionOperation1>(
        head, StoreFunction<YieldWithPostActionOperation1::Function>(std::move(next))));
  } else if constexpr (IsTypedRoutineResult<R>) {
    using Op = YieldWithTailOperation1<TypedOut<R>>;
    return TypedRoutinePtr<TypedOut<R>>(
        EnumerationContext::Append<Op>(head, StoreFunction<typename Op::Function>(std::move(next))));
  } else if constexpr (IsRoutineResult<R>) {
    return engine::RoutinePtr(EnumerationContext::Append<YieldWithTailOperation0>(
        head, StoreFunction<YieldWithTailOperation0::Function>(std::move(next))));
  } else {
    using TOut = std::remove_cvref_t<R>;
    using Op = YieldWithToeOperation1<TOut>;
    return TypedRoutinePtr<TOut>(
        EnumerationContext::Append<Op>(head, StoreFunction<typename Op::Function>(std::move(next))));
  }
}

// Continues with a function of the chain's value as TIn.
template <class TIn, class F>
  requires std::invocable<F&, TIn>
auto ContinueWith(const engine::RoutinePtr& head, F next) {
  using R = std::invoke_result_t<F&, TIn>;
  using namespace RoutineTraits;
  if constexpr (std::is_void_v<R>) {
    using Op = YieldWithPostActionOperation2<TIn>;
    return engine::RoutinePtr(
        EnumerationContext::Append<Op>(head, StoreFunction<typename Op::Function>(std::move(next))));
  } else if constexpr (IsTypedRoutineResult<R>) {
    using Op = YieldWithTailOperation2<TIn, TypedOut<R>>;
    return TypedRoutinePtr<TypedOut<R>>(
        EnumerationContext::Append<Op>(head, StoreFunction<typename Op::Function>(std::move(next))));
  } else if constexpr (IsRoutineResult<R>) {
    using Op = YieldWithTailOperation3<TIn>;
    return engine::RoutinePtr(
        EnumerationContext::Append<Op>(head, StoreFunction<typename Op::Function>(std::move(next))));
  } else {
    using TOut = std::remove_cvref_t<R>;
    using Op = YieldWithToeOperation2<TIn, TOut>;
    return TypedRoutinePtr<TOut>(
        EnumerationContext::Append<Op>(head, StoreFunction<typename Op::Function>(std::move(next))));
  }
}

// A typed head gives TIn.
template <class TIn, class F>
  requires std::invocable<F&, TIn>
auto ContinueWith(const TypedRoutinePtr<TIn>& head, F next) {
  return ContinueWith<TIn>(engine::RoutinePtr(head), std::move(next));
}

template <class F>
  requires std::is_void_v<std::invoke_result_t<F&>>
engine::RoutinePtr OnComplete(const engine::RoutinePtr& head, F action) {
  return ContinueWith(head, std::move(action));
}

template <class TIn, class F>
  requires std::is_void_v<std::invoke_result_t<F&, TIn>>
engine::RoutinePtr OnComplete(const engine::RoutinePtr& head, F action) {
  return ContinueWith<TIn>(head, std::move(action));
}

template <class TIn, class F>
  requires std::is_void_v<std::invoke_result_t<F&, TIn>>
engine::RoutinePtr OnComplete(const TypedRoutinePtr<TIn>& head, F action) {
  return ContinueWith<TIn>(engine::RoutinePtr(head), std::move(action));
}

// ---- Exceptions and finally ----------------------------------------------------------

// Catch for every exception (handler of std::exception_ptr) or for ExceptionT and its
// derived classes (handler of const ExceptionT&). A void handler ends the exception and
// the chain goes on with no value (every exception only); a routine handler's routine runs
// in place of the failed work; any other result is the fallback value.
template <class ExceptionT = AnyException, class F>
auto Catch(const engine::RoutinePtr& enumerator, F handler) {
  using Arg = RoutineOperations::HandlerArg<ExceptionT>;
  static_assert(std::is_invocable_v<F&, Arg>, "a catch handler takes the exception");
  using R = std::invoke_result_t<F&, Arg>;
  using namespace RoutineTraits;
  if constexpr (std::is_void_v<R>) {
    static_assert(std::is_same_v<ExceptionT, AnyException>, "an action catch takes every exception");
    return engine::RoutinePtr(EnumerationContext::Append<CatchOperationWithAction>(
        enumerator, StoreFunction<CatchOperationWithAction::Handler>(std::move(handler))));
  } else if constexpr (IsRoutineResult<R>) {
    using TOut = std::conditional_t<IsTypedRoutineResult<R>, typename RoutineResult<std::remove_cvref_t<R>>::Out,
                                    engine::Value>;
    using Op = CatchWithTailOperation<ExceptionT, TOut>;
    return TypedRoutinePtr<TOut>(
        EnumerationContext::Append<Op>(enumerator, StoreFunction<typename Op::Handler>(std::move(handler))));
  } else {
    using TOut = std::remove_cvref_t<R>;
    using Op = CatchWithToeOperation<ExceptionT, TOut>;
    return TypedRoutinePtr<TOut>(
        EnumerationContext::Append<Op>(enumerator, StoreFunction<typename Op::Handler>(std::move(handler))));
  }
}

// Catch with a routine handler.
template <class ExceptionT = AnyException, class F>
auto CatchAsync(const engine::RoutinePtr& enumerator, F handler) {
  static_assert(RoutineTraits::IsRoutineResult<std::invoke_result_t<F&, RoutineOperations::HandlerArg<ExceptionT>>>,
                "CatchAsync takes a handler that returns a routine");
  return Catch<ExceptionT>(enumerator, std::move(handler));
}

// Lets `handler` see every exception that passes; the exception goes on unchanged.
template <class T = engine::Value, class F>
TypedRoutinePtr<T> CatchAndThrow(const engine::RoutinePtr& enumerator, F handler) {
  using Op = RethrowOperation<T>;
  return EnumerationContext::Append<Op>(enumerator,
                                        RoutineTraits::StoreFunction<typename Op::Handler>(std::move(handler)));
}
template <class T, class F>
TypedRoutinePtr<T> CatchAndThrow(const TypedRoutinePtr<T>& enumerator, F handler) {
  return CatchAndThrow<T>(engine::RoutinePtr(enumerator), std::move(handler));
}

template <class T = engine::Value, class F>
TypedRoutinePtr<T> Finally(const engine::RoutinePtr& enumerator, F finallyBlock) {
  return EnumerationContext::Append<FinallyOperation<T>>(
      enumerator, RoutineTraits::StoreFunction<std::function<void()>>(std::move(finallyBlock)));
}
template <class T, class F>
TypedRoutinePtr<T> Finally(const TypedRoutinePtr<T>& enumerator, F finallyBlock) {
  return Finally<T>(engine::RoutinePtr(enumerator), std::move(finallyBlock));
}

// ---- Typed views -----------------------------------------------------------------------

// The chain seen as a typed routine of OutT (OutT's default for values of other types).
template <class OutT>
TypedRoutinePtr<OutT> Cast(const engine::RoutinePtr& enumerator) {
  return EnumerationContext::Append<CastOperation<OutT>>(enumerator);
}

// The same object, used as a plain routine.
template <class TIn>
engine::RoutinePtr EraseType(const TypedRoutinePtr<TIn>& enumerator) {
  return enumerator;
}

// Chains keep no trace; this only appends a pass-through operation.
inline engine::RoutinePtr EnableTracing(const engine::RoutinePtr& enumerator) {
  return EnumerationContext::Append<ContextOperation<engine::Value>>(enumerator,
                                                                     std::function<void(EnumerationContext&)>());
}
template <class OutT>
TypedRoutinePtr<OutT> EnableTracing(const engine::RoutinePtr& enumerator) {
  return EnumerationContext::Append<ContextOperation<OutT>>(enumerator, std::function<void(EnumerationContext&)>());
}

// ---- Single-step routines --------------------------------------------------------------

// The shared routine that ends at once.
inline engine::RoutinePtr Empty() { return EmptyEnumerator::Instance(); }

// An action as one step without a value, or a factory's result as one value.
template <class F>
  requires std::invocable<F&>
auto Yield(F f) {
  using R = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<R>) {
    return engine::RoutinePtr(
        std::make_shared<YieldActionRoutine>(RoutineTraits::StoreFunction<std::function<void()>>(std::move(f))));
  } else {
    using T = std::remove_cvref_t<R>;
    return TypedRoutinePtr<T>(
        std::make_shared<YieldFactoryRoutine<T>>(RoutineTraits::StoreFunction<std::function<T()>>(std::move(f))));
  }
}

template <class T, class F>
  requires(std::invocable<F&> && !std::is_void_v<std::invoke_result_t<F&>>)
TypedRoutinePtr<T> Yield(F factory) {
  return std::make_shared<YieldFactoryRoutine<T>>(RoutineTraits::StoreFunction<std::function<T()>>(std::move(factory)));
}

// One step producing `obj` seen as T; an object of another type fails that step with
// InvalidCastException, null is produced as null.
template <class T>
TypedRoutinePtr<T> Yield(const engine::Value& obj) {
  return std::make_shared<YieldObjectRoutine<T>>(obj);
}

template <class T>
  requires(!std::is_same_v<T, engine::Value> && !std::invocable<T&>)
TypedRoutinePtr<T> Yield(T obj) {
  return std::make_shared<YieldValueRoutine<T>>(std::move(obj));
}

// ---- Stepping ----------------------------------------------------------------------------

// Steps `routine` once: false when it has ended (`next` untouched) or when the step threw
// (the exception then in `exception`).
bool TryMoveNext(engine::RoutinePtr& routine, engine::Value& next, std::exception_ptr& exception);

template <class T>
bool TryMoveNext(TypedRoutinePtr<T>& routine, T& next, std::exception_ptr& exception) {
  exception = nullptr;
  try {
    if (!routine) throw engine::NullReferenceException();
    if (!routine->MoveNext()) return false;
    next = routine->TypedCurrent();
    return true;
  } catch (...) {
    exception = std::current_exception();
    return false;
  }
}

}  // namespace Coroutines

// The same single-step routines under a second name.
namespace Enumerators {

inline engine::RoutinePtr Empty() { return Coroutines::Empty(); }

template <class F>
  requires std::invocable<F&>
auto Yield(F f) {
  return Coroutines::Yield(std::move(f));
}

template <class T, class F>
  requires(std::invocable<F&> && !std::is_void_v<std::invoke_result_t<F&>>)
TypedRoutinePtr<T> Yield(F factory) {
  return Coroutines::Yield<T>(std::move(factory));
}

}  // namespace Enumerators
