#pragma once
// The state machine of one routine chain: a flat list of operations (the head routine
// first, then every operation appended to the chain, in the order they were made), the
// position in it, the chain's current value and the exception walk.
//
// The context owns its operations. Every operation handed out is a shared_ptr that shares
// ownership of the context, so holding any operation keeps the whole chain alive.
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "foundation/routines/flatten_move_next.h"
#include "foundation/routines/yield_operation.h"

class EnumerationContext : public std::enable_shared_from_this<EnumerationContext> {
 public:
  // A new chain whose only operation is the head routine.
  static std::shared_ptr<EnumerationContext> WithHead(engine::RoutinePtr head);
  // The chain `head` belongs to when it is an operation of one, else a new chain for it.
  static std::shared_ptr<EnumerationContext> JoinOrCreate(const engine::RoutinePtr& head);

  // Makes an operation on the chain of `head` and appends it; the operation's
  // constructor takes the context first.
  template <class Op, class... Args>
  static std::shared_ptr<Op> Append(const engine::RoutinePtr& head, Args&&... args) {
    std::shared_ptr<EnumerationContext> context = JoinOrCreate(head);
    auto op = std::make_unique<Op>(*context, std::forward<Args>(args)...);
    Op* raw = op.get();
    context->Add(std::move(op));
    return std::shared_ptr<Op>(std::move(context), raw);
  }

  void Add(std::unique_ptr<IYieldOperation> operation);

  // One step of the chain: true when it produced a value (then in Value()), false once
  // the chain has completed.
  bool MoveNext();
  const engine::Value& Value() const { return _value; }
  int Index() const { return _index; }

  EnumerationContext() = default;
  EnumerationContext(const EnumerationContext&) = delete;
  EnumerationContext& operator=(const EnumerationContext&) = delete;

 private:
  enum class ContinuationKind { Wait, Nothing, Routine, Plain };

  bool RunLoop();
  bool Advance();
  void Complete();
  bool DoReturn();
  void Walk(std::exception_ptr e);
  void SetContinuation(engine::Value continuation);

  std::vector<std::unique_ptr<IYieldOperation>> _owned;
  std::vector<IYieldOperation*> _operations;
  RoutineStack _stack;
  engine::Value _continuation;
  ContinuationKind _continuationKind = ContinuationKind::Nothing;
  engine::RoutinePtr _currentEnumerator;
  bool _producedValue = false;
  engine::Value _value;
  int _index = -1;
};
