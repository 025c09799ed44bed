#pragma once
// Steps a routine together with the routines nested in it: a step value that is itself a
// routine is entered at once, and its parent goes on in the same call once it has ended,
// so the caller only ever sees values that are not routines.
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/value.h"

// The suspended parents of the routine being stepped, innermost last.
using RoutineStack = std::vector<engine::RoutinePtr>;

namespace Coroutines {

// True when some routine yielded a value that is not a routine (now in `value`); false
// when the outermost routine has ended (`value` keeps the last value yielded). An
// exception leaves the call with `stack` and `current` as they were.
bool FlattenMoveNext(RoutineStack& stack, engine::RoutinePtr& current, engine::Value& value);
bool FlattenMoveNext(RoutineStack& stack, engine::RoutinePtr& current);

}  // namespace Coroutines
