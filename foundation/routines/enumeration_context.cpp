/*
 * Runs a chain of operations in one forward pass, where each operation supplies a continuation
 * that is handed out as a wait, stepped as a routine, taken as a plain value or skipped. MoveNext
 * drives RunLoop, and Advance finalises the operation left behind before it fetches the next
 * continuation. An exception goes to Walk, which looks for a handler from the current index
 * onward; the loop then resumes with the continuation that handler returned.
 */
#include "foundation/routines/enumeration_context.h"

#include "engine/core/yield_instruction.h"
#include "foundation/routines/empty_enumerator.h"
#include "foundation/routines/yield_operations.h"

std::shared_ptr<EnumerationContext> EnumerationContext::WithHead(engine::RoutinePtr head) {
  auto context = std::make_shared<EnumerationContext>();
  context->Add(std::make_unique<HeadYieldOpertation>(*context, std::move(head)));
  return context;
}

std::shared_ptr<EnumerationContext> EnumerationContext::JoinOrCreate(const engine::RoutinePtr& head) {
  if (auto* op = dynamic_cast<IYieldOperation*>(head.get())) return op->Context().shared_from_this();
  return WithHead(head);
}

void EnumerationContext::Add(std::unique_ptr<IYieldOperation> operation) {
  _operations.push_back(operation.get());
  _owned.push_back(std::move(operation));
}

void EnumerationContext::SetContinuation(engine::Value continuation) {
  _continuation = std::move(continuation);
  if (_continuation.IsInstruction() || _continuation.IsHandle()) {
    _continuationKind = ContinuationKind::Wait;
  } else if (_continuation.IsRoutine()) {
    engine::Routine* routine = _continuation.routine().get();
    if (Nothing::IsAtAll(routine))
      _continuationKind = ContinuationKind::Nothing;
    else if (dynamic_cast<engine::CustomYieldInstruction*>(routine))
      _continuationKind = ContinuationKind::Wait;  // handed out, not stepped
    else
      _continuationKind = ContinuationKind::Routine;
  } else {
    _continuationKind = ContinuationKind::Plain;
  }
}

bool EnumerationContext::MoveNext() {
  if (_operations.empty()) return false;
  for (;;) {
    try {
      if (_index < 0) {
        // Set before GetContinuation, so that a throw from it starts the walk at operation 0 and
        // not at -1.
        _index = 0;
        SetContinuation(_operations[0]->GetContinuation());
      }
      return RunLoop();
    } catch (...) {
      // Returns once an operation has handled the exception; the loop then goes on
      // from the handling operation.
      Walk(std::current_exception());
    }
  }
}

bool EnumerationContext::RunLoop() {
  for (;;) {
    if (_continuationKind == ContinuationKind::Wait) {
      _value = _continuation;
      _producedValue = true;
      // The next step then advances instead of handing out the same wait again.
      SetContinuation(engine::Value(Nothing::AtAll()));
      return DoReturn();
    }
    if (_continuationKind == ContinuationKind::Nothing) {
      if (!Advance()) return DoReturn();
      continue;
    }
    if (!_currentEnumerator) {
      if (_continuationKind == ContinuationKind::Routine) {
        _currentEnumerator = _continuation.routine();
      } else {
        // A plain value does not end the step by itself: if the last two continuations are the
        // plain values 1 and 2, one step returns true with 2 and the 1 is overwritten.
        _value = _continuation;
        _producedValue = true;
        if (!Advance()) return DoReturn();
        continue;
      }
    }
    if (Coroutines::FlattenMoveNext(_stack, _currentEnumerator, _value)) {
      _producedValue = true;
      return DoReturn();
    }
    _currentEnumerator = nullptr;
    if (!Advance()) return DoReturn();
  }
}

bool EnumerationContext::Advance() {
  // Moved before Finally runs, so if operation 0 throws from its Finally, the walk starts at
  // operation 1 and does not finalise 0 again.
  ++_index;
  if (_index < static_cast<int>(_operations.size())) {
    _operations[_index - 1]->Finally();
    SetContinuation(_operations[_index]->GetContinuation());
    return true;
  }
  _operations.back()->Finally();
  Complete();
  return false;
}

void EnumerationContext::Complete() {
  for (IYieldOperation* op : _operations) op->ReleaseReferences();
  // _owned still holds the operations, so pointers already handed out stay valid; the empty list
  // makes later steps return false.
  _operations.clear();
  _continuation = engine::Value();
  _continuationKind = ContinuationKind::Nothing;
}

bool EnumerationContext::DoReturn() {
  if (!_producedValue) return false;
  _producedValue = false;
  return true;
}

void EnumerationContext::Walk(std::exception_ptr e) {
  _currentEnumerator = nullptr;
  // A throw leaves suspended parents on the stack; if kept, they would be resumed once the
  // handler's own routine ended.
  _stack.clear();
  _value = engine::Value();
  _producedValue = false;
  // Only forward from the failing operation; a Finally or HandlesException that throws
  // here leaves MoveNext at once.
  for (;; ++_index) {
    if (_index >= static_cast<int>(_operations.size())) std::rethrow_exception(e);
    IYieldOperation* op = _operations[_index];
    op->Finally();
    if (!op->HandlesException(e)) continue;
    try {
      SetContinuation(op->HandleException(e));
      return;
    } catch (...) {
      // The new exception replaces the old one, and the search goes on with the next operation.
      e = std::current_exception();
    }
  }
}
