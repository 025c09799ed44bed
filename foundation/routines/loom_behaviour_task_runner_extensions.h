#pragma once
// Starting routines as futures on a given component. Where no handler is passed the future
// takes the shared default handler at construction.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/date_time.h"
#include "foundation/routines/cancellation_token.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/future.h"

struct LoomBehaviourTaskRunnerExtensions {
  using Runner = engine::Ref<engine::Component>;
  using ErrorHandler = Future<>::ErrorHandler;
  using Token = std::shared_ptr<ICancellationToken>;
  using UntypedFuture = std::shared_ptr<Future<engine::Value>>;

  // The routine continued with one more step that yields its result again: the future
  // completes one step after the routine ends.
  static UntypedFuture StartTask(const Runner& component, const engine::RoutinePtr& routine, Token token = {}) {
    auto repeated = Coroutines::ContinueWith<engine::Value>(
        routine, [](engine::Value result) { return Coroutines::Yield<engine::Value>(result); });
    return std::make_shared<Future<engine::Value>>(repeated, ErrorHandler(), std::move(token))->Start(component);
  }
  // The routine seen as a typed routine of values: the future completes in the step in
  // which the routine ends.
  static UntypedFuture StartTask(const Runner& component, const engine::RoutinePtr& routine, ErrorHandler handler,
                                 Token token) {
    return std::make_shared<Future<engine::Value>>(Coroutines::Cast<engine::Value>(routine), std::move(handler),
                                                   std::move(token))
        ->Start(component);
  }

  template <class T>
  static std::shared_ptr<Future<T>> StartTask(const Runner& component, const TypedRoutinePtr<T>& routine,
                                              Token token = {}) {
    return std::make_shared<Future<T>>(routine, ErrorHandler(), std::move(token))->Start(component);
  }
  template <class T>
  static std::shared_ptr<Future<T>> StartTask(const Runner& component, const TypedRoutinePtr<T>& routine,
                                              ErrorHandler handler, Token token = {}) {
    return std::make_shared<Future<T>>(routine, std::move(handler), std::move(token))->Start(component);
  }

  // Completes one frame after the start, with the value (or the factory's result, made at
  // the first step).
  template <class T>
    requires(!std::invocable<T&>)
  static std::shared_ptr<Future<T>> FromResult(const Runner& component, T value) {
    return StartTask<T>(component, Coroutines::Yield<T>(std::move(value)));
  }
  template <class F>
    requires std::invocable<F&>
  static auto FromResult(const Runner& component, F factory) {
    using T = std::remove_cvref_t<std::invoke_result_t<F&>>;
    return StartTask<T>(component, Coroutines::Yield<T>(std::move(factory)));
  }

  // Waits the span in scaled seconds, runs the action in the step after the wait, and
  // completes one step later with an empty result.
  static UntypedFuture StartAfterDelay(const Runner& component, engine::TimeSpan delay, std::function<void()> action) {
    auto wait = Coroutines::Yield<engine::Value>(
        engine::Value(std::make_shared<engine::WaitForSeconds>(static_cast<float>(delay.TotalSeconds()))));
    TypedRoutinePtr<engine::Value> routine = EnumerationContext::Append<YieldWithPostActionOperation1>(
        wait, RoutineTraits::StoreFunction<YieldWithPostActionOperation1::Function>(std::move(action)));
    return std::make_shared<Future<engine::Value>>(std::move(routine))->Start(component);
  }
};
