#pragma once
// The base of every chain operation. An operation is a typed routine, and a handle on its
// whole chain: stepping any operation steps the chain, and every operation shows the
// chain's current value.
#include <exception>

#include "engine/runtime/exceptions.h"
#include "foundation/routines/enumeration_context.h"
#include "foundation/routines/routine_value.h"
#include "foundation/routines/typed_routine.h"
#include "foundation/routines/yield_operation.h"

template <class TOut>
class AYieldOperation : public TypedRoutine<TOut>, public IYieldOperation {
 public:
  EnumerationContext& Context() const override { return *_context; }

  bool MoveNext() override { return _context->MoveNext(); }
  const engine::Value& Current() const override { return _context->Value(); }
  void Reset() override { throw engine::NotImplementedException(); }
  TOut TypedCurrent() const override { return RoutineValue::As<TOut>(_context->Value()); }
  // Runs no finally action: an abandoned chain stays abandoned.
  void Dispose() {}

  bool HandlesException(const std::exception_ptr&) override { return false; }
  engine::Value HandleException(const std::exception_ptr& e) override { std::rethrow_exception(e); }
  void Finally() override {}

 protected:
  explicit AYieldOperation(EnumerationContext& context) : _context(&context) {}

 private:
  EnumerationContext* _context;  // owns this operation
};

namespace RoutineOperations {

// Calls a function the chain was given; a missing one fails when the chain reaches it.
template <class F, class... A>
decltype(auto) Invoke(const F& f, A&&... args) {
  if (!f) throw engine::NullReferenceException();
  return f(std::forward<A>(args)...);
}

// The chain's current value as TIn.
template <class TIn>
TIn ValueAs(const EnumerationContext& context) {
  return RoutineValue::As<TIn>(context.Value());
}

}  // namespace RoutineOperations
