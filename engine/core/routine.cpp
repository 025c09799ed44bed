/*
 * Steps nested routines depth first on an explicit stack: a yielded routine runs until it ends,
 * then its parent goes on; other yielded values cause no wait.
 */
#include "engine/core/routine.h"

#include <vector>

#include "engine/runtime/exceptions.h"

namespace engine {

void Routine::Reset() { throw NotSupportedException(); }

void RunToEnd(const RoutinePtr& routine) {
  std::vector<RoutinePtr> stack{routine};
  while (!stack.empty()) {
    if (!stack.back()->MoveNext()) {
      stack.pop_back();
      continue;
    }
    const auto& current = stack.back()->Current();
    if (current.IsRoutine() && current.routine()) stack.push_back(current.routine());
  }
}

}  // namespace engine
