/*
 * Steps an untyped routine, turning a null routine or a throw from MoveNext or Current into a
 * stored exception.
 */
#include "foundation/routines/coroutines.h"

namespace Coroutines {

bool TryMoveNext(engine::RoutinePtr& routine, engine::Value& next, std::exception_ptr& exception) {
  // Cleared first, so false with no exception means a normal end.
  exception = nullptr;
  try {
    if (!routine) throw engine::NullReferenceException();
    if (!routine->MoveNext()) return false;
    next = routine->Current();
    return true;
  } catch (...) {
    exception = std::current_exception();
    return false;
  }
}

}  // namespace Coroutines
