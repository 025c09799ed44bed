/*
 * Wraps routines, functions and actions as steps of a routine chain. A stored function runs when
 * the chain asks for a continuation, not when the step is built, so it sees whatever earlier steps
 * have done. The answer is a routine to run, a value, or Nothing::AtAll. Steps with a TIn
 * parameter read their argument from the shared EnumerationContext at that same moment.
 * ReleaseReferences empties the stored function or routine, so it belongs after the last
 * GetContinuation.
 */
#pragma once
// The operations that continue a chain: its head routine, pass-through views, and
// continuations with a routine, a value or an action.
#include <functional>
#include <utility>

#include "foundation/routines/a_yield_operation.h"
#include "foundation/routines/empty_enumerator.h"

// The routine a chain starts with.
class HeadYieldOpertation final : public AYieldOperation<engine::Value> {
 public:
  HeadYieldOpertation(EnumerationContext& context, engine::RoutinePtr continuation)
      : AYieldOperation(context), _continuation(std::move(continuation)) {}
  // Wraps the one stored routine instead of creating a fresh one, so a second call would hand out
  // the same routine object again.
  engine::Value GetContinuation() override { return engine::Value(_continuation); }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  engine::RoutinePtr _continuation;
};

// Passes everything through; gives the chain a typed view of TOut.
template <class TOut>
class CastOperation final : public AYieldOperation<TOut> {
 public:
  explicit CastOperation(EnumerationContext& context) : AYieldOperation<TOut>(context) {}
  // Nothing::AtAll is not the same as an empty engine::Value: the chain counts null as a value, so
  // returning that here would replace the result this step has to let through.
  engine::Value GetContinuation() override { return engine::Value(Nothing::AtAll()); }
};

// Passes everything through; its action sees the context once, when the chain is built.
template <class TOut>
class ContextOperation final : public AYieldOperation<TOut> {
 public:
  ContextOperation(EnumerationContext& context, const std::function<void(EnumerationContext&)>& action)
      : AYieldOperation<TOut>(context) {
    // Runs inside the constructor, before the chain can reach any step. The test matters because
    // calling an empty std::function throws. The action is not stored, which is why this class has
    // no ReleaseReferences.
    if (action) action(context);
  }
  engine::Value GetContinuation() override { return engine::Value(Nothing::AtAll()); }
};

// Continues with the routine a function returns.
class YieldWithTailOperation0 final : public AYieldOperation<engine::Value> {
 public:
  using Function = std::function<engine::RoutinePtr()>;
  YieldWithTailOperation0(EnumerationContext& context, Function continuation)
      : AYieldOperation(context), _continuation(std::move(continuation)) {}
  // The routine is made only when the chain gets here; if an earlier step ends the chain, the
  // function is never called.
  engine::Value GetContinuation() override { return engine::Value(RoutineOperations::Invoke(_continuation)); }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// Typed counterpart of YieldWithTailOperation0: the function returns a routine typed by TOut, and
// the step gives the chain a view of that type.
template <class TOut>
class YieldWithTailOperation1 final : public AYieldOperation<TOut> {
 public:
  using Function = std::function<TypedRoutinePtr<TOut>()>;
  YieldWithTailOperation1(EnumerationContext& context, Function continuation)
      : AYieldOperation<TOut>(context), _continuation(std::move(continuation)) {}
  engine::Value GetContinuation() override {
    // Converts the typed pointer to the plain engine::RoutinePtr first, so the Value is built from
    // the same pointer type for every TOut.
    return engine::Value(engine::RoutinePtr(RoutineOperations::Invoke(_continuation)));
  }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// As YieldWithTailOperation1, but the function also receives the chain's current value as a TIn.
template <class TIn, class TOut>
class YieldWithTailOperation2 final : public AYieldOperation<TOut> {
 public:
  using Function = std::function<TypedRoutinePtr<TOut>(TIn)>;
  YieldWithTailOperation2(EnumerationContext& context, Function continuation)
      : AYieldOperation<TOut>(context), _continuation(std::move(continuation)) {}
  engine::Value GetContinuation() override {
    // The argument is evaluated before Invoke starts, so if ValueAs throws, the function has not
    // run. The this-> is required: the base class depends on TOut, and an unqualified Context()
    // would not be looked up there.
    return engine::Value(engine::RoutinePtr(
        RoutineOperations::Invoke(_continuation, RoutineOperations::ValueAs<TIn>(this->Context()))));
  }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// Takes a TIn but continues with an untyped routine. Its base does not depend on a template
// parameter, so the constructor can name AYieldOperation without arguments, unlike the TOut
// classes.
template <class TIn>
class YieldWithTailOperation3 final : public AYieldOperation<engine::Value> {
 public:
  using Function = std::function<engine::RoutinePtr(TIn)>;
  YieldWithTailOperation3(EnumerationContext& context, Function continuation)
      : AYieldOperation(context), _continuation(std::move(continuation)) {}
  engine::Value GetContinuation() override {
    return engine::Value(
        RoutineOperations::Invoke(_continuation, RoutineOperations::ValueAs<TIn>(this->Context())));
  }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// Continues with the value a function returns, without costing a frame.
template <class TOut>
class YieldWithToeOperation1 final : public AYieldOperation<TOut> {
 public:
  using Function = std::function<TOut()>;
  YieldWithToeOperation1(EnumerationContext& context, Function continuation)
      : AYieldOperation<TOut>(context), _continuation(std::move(continuation)) {}
  // The function's result is converted by RoutineValue::From instead of being wrapped as a
  // RoutinePtr, which is the difference from the tail steps.
  engine::Value GetContinuation() override { return RoutineValue::From(RoutineOperations::Invoke(_continuation)); }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// Maps the chain's current value, read as a TIn, to a TOut in place.
template <class TIn, class TOut>
class YieldWithToeOperation2 final : public AYieldOperation<TOut> {
 public:
  using Function = std::function<TOut(TIn)>;
  YieldWithToeOperation2(EnumerationContext& context, Function continuation)
      : AYieldOperation<TOut>(context), _continuation(std::move(continuation)) {}
  engine::Value GetContinuation() override {
    return RoutineValue::From(
        RoutineOperations::Invoke(_continuation, RoutineOperations::ValueAs<TIn>(this->Context())));
  }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// Runs an action; the chain's value is null afterwards.
class YieldWithPostActionOperation1 final : public AYieldOperation<engine::Value> {
 public:
  using Function = std::function<void()>;
  YieldWithPostActionOperation1(EnumerationContext& context, Function continuation)
      : AYieldOperation(context), _continuation(std::move(continuation)) {}
  engine::Value GetContinuation() override {
    RoutineOperations::Invoke(_continuation);
    // An empty Value, not Nothing::AtAll: it replaces the earlier result, so a step after this one
    // finds null and not what came before the action. If the action throws, this line is not
    // reached.
    return engine::Value();
  }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};

// The action receives the chain's value as a TIn, but does not pass it on: the steps that follow
// see null.
template <class TIn>
class YieldWithPostActionOperation2 final : public AYieldOperation<engine::Value> {
 public:
  using Function = std::function<void(TIn)>;
  YieldWithPostActionOperation2(EnumerationContext& context, Function continuation)
      : AYieldOperation(context), _continuation(std::move(continuation)) {}
  engine::Value GetContinuation() override {
    RoutineOperations::Invoke(_continuation, RoutineOperations::ValueAs<TIn>(this->Context()));
    return engine::Value();
  }
  void ReleaseReferences() override { _continuation = nullptr; }

 private:
  Function _continuation;
};
