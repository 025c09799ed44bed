/*
 * Walks nested routines depth first on an explicit stack, so deeper nesting does not deepen the
 * call stack here; both overloads share one loop and differ only in whether the yielded value is
 * stored.
 */
#include "foundation/routines/flatten_move_next.h"

#include "engine/runtime/exceptions.h"

namespace Coroutines {

namespace {
// Steps until a non-routine value or the end; `onValue` receives the value.
template <class OnValue>
bool Flatten(RoutineStack& stack, engine::RoutinePtr& current, OnValue&& onValue) {
  // If A yields B and B yields 5, the stack holds A, current is B and 5 goes out; when B ends, A
  // is popped and stepped in the same call.
  for (;;) {
    if (!current) throw engine::NullReferenceException();
    if (current->MoveNext()) {
      const engine::Value& produced = current->Current();
      if (produced.IsRoutine()) {
        engine::RoutinePtr nested = produced.routine();
        stack.push_back(std::move(current));
        current = std::move(nested);
        continue;
      }
      onValue(produced);
      return true;
    }
    if (stack.empty()) return false;
    current = std::move(stack.back());
    stack.pop_back();
  }
}
}  // namespace

bool FlattenMoveNext(RoutineStack& stack, engine::RoutinePtr& current, engine::Value& value) {
  return Flatten(stack, current, [&value](const engine::Value& v) { value = v; });
}

bool FlattenMoveNext(RoutineStack& stack, engine::RoutinePtr& current) {
  return Flatten(stack, current, [](const engine::Value&) {});
}

}  // namespace Coroutines
