#pragma once
// The operations that watch a chain's exceptions: catch steps (each handles at most one
// exception in its life), an observing rethrow step and a finally step (runs once).
// They cover only the operations before them in the chain.
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "foundation/routines/a_yield_operation.h"
#include "foundation/routines/empty_enumerator.h"

// The exception class of catch steps that take every exception; their handlers receive
// the std::exception_ptr itself.
struct AnyException {};

namespace RoutineOperations {

template <class ExceptionT>
bool IsExceptionOf(const std::exception_ptr& e) {
  if constexpr (std::is_same_v<ExceptionT, AnyException>) {
    return static_cast<bool>(e);
  } else {
    try {
      std::rethrow_exception(e);
    } catch (const ExceptionT&) {
      return true;
    } catch (...) {
      return false;
    }
  }
}

// What a handler for ExceptionT takes.
template <class ExceptionT>
using HandlerArg = std::conditional_t<std::is_same_v<ExceptionT, AnyException>, std::exception_ptr, const ExceptionT&>;

// Calls `handler` with `e` seen as an ExceptionT (`e` must be one).
template <class ExceptionT, class F>
decltype(auto) InvokeWithException(const F& handler, const std::exception_ptr& e) {
  if constexpr (std::is_same_v<ExceptionT, AnyException>) {
    return handler(e);
  } else {
    try {
      std::rethrow_exception(e);
    } catch (const ExceptionT& ex) {
      return handler(ex);
    }
  }
}

}  // namespace RoutineOperations

// Hands the first exception to an action; the chain goes on after it with no value.
class CatchOperationWithAction final : public AYieldOperation<engine::Value> {
 public:
  using Handler = std::function<void(std::exception_ptr)>;
  CatchOperationWithAction(EnumerationContext& context, Handler catchBlock)
      : AYieldOperation(context), _catchBlock(std::move(catchBlock)) {}

  engine::Value GetContinuation() override { return engine::Value(Nothing::AtAll()); }
  bool HandlesException(const std::exception_ptr&) override { return true; }
  engine::Value HandleException(const std::exception_ptr& e) override {
    if (!_catchBlock) std::rethrow_exception(e);
    Handler block = std::exchange(_catchBlock, nullptr);
    block(e);
    return engine::Value(Nothing::AtAll());
  }
  void ReleaseReferences() override { _catchBlock = nullptr; }

 private:
  Handler _catchBlock;
};

// Hands the first ExceptionT to its handler, once; what the handler returns replaces the
// failed work. Any other exception, and any after the first, passes on.
template <class ExceptionT, class TOut, class Result>
class CatchOnceOperation : public AYieldOperation<TOut> {
 public:
  using Handler = std::function<Result(RoutineOperations::HandlerArg<ExceptionT>)>;
  CatchOnceOperation(EnumerationContext& context, Handler handler)
      : AYieldOperation<TOut>(context), _handler(std::move(handler)) {}

  engine::Value GetContinuation() override { return engine::Value(Nothing::AtAll()); }
  bool HandlesException(const std::exception_ptr& e) override {
    return RoutineOperations::IsExceptionOf<ExceptionT>(e);
  }
  engine::Value HandleException(const std::exception_ptr& e) override {
    if (!_handler || !RoutineOperations::IsExceptionOf<ExceptionT>(e)) std::rethrow_exception(e);
    Handler handler = std::exchange(_handler, nullptr);
    return RoutineValue::From(RoutineOperations::InvokeWithException<ExceptionT>(handler, e));
  }
  void ReleaseReferences() override { _handler = nullptr; }

 private:
  Handler _handler;
};

// The first ExceptionT becomes the handler's fallback value.
template <class ExceptionT, class TOut>
class CatchWithToeOperation final : public CatchOnceOperation<ExceptionT, TOut, TOut> {
 public:
  using CatchOnceOperation<ExceptionT, TOut, TOut>::CatchOnceOperation;
};

// The first ExceptionT is replaced by the fallback routine the handler returns; what that
// routine throws passes on to the operations after this one.
template <class ExceptionT, class TOut>
class CatchWithTailOperation final : public CatchOnceOperation<ExceptionT, TOut, engine::RoutinePtr> {
 public:
  using CatchOnceOperation<ExceptionT, TOut, engine::RoutinePtr>::CatchOnceOperation;
};

// Lets an action see every exception that passes, which then goes on unchanged.
template <class TOut>
class RethrowOperation final : public AYieldOperation<TOut> {
 public:
  using Handler = std::function<void(std::exception_ptr)>;
  RethrowOperation(EnumerationContext& context, Handler catchBlock)
      : AYieldOperation<TOut>(context), _catchBlock(std::move(catchBlock)) {}

  engine::Value GetContinuation() override {
    if (_exception) std::rethrow_exception(_exception);
    return engine::Value(Nothing::AtAll());
  }
  bool HandlesException(const std::exception_ptr&) override { return true; }
  engine::Value HandleException(const std::exception_ptr& e) override {
    _exception = e;
    if (_catchBlock) _catchBlock(e);
    std::rethrow_exception(e);
  }
  void ReleaseReferences() override { _catchBlock = nullptr; }

 private:
  Handler _catchBlock;
  std::exception_ptr _exception;
};

// Runs its action once, when the chain passes it: after everything before it has
// finished, or while an exception from before it walks past.
template <class TOut>
class FinallyOperation final : public AYieldOperation<TOut> {
 public:
  FinallyOperation(EnumerationContext& context, std::function<void()> finallyBlock)
      : AYieldOperation<TOut>(context), _finallyBlock(std::move(finallyBlock)) {}

  engine::Value GetContinuation() override { return engine::Value(Nothing::AtAll()); }
  void Finally() override {
    // Cleared before the call, so that an action that throws still runs only once.
    if (auto block = std::exchange(_finallyBlock, nullptr)) block();
  }
  void ReleaseReferences() override { _finallyBlock = nullptr; }

 private:
  std::function<void()> _finallyBlock;
};
