#include "engine/core/routine.h"

#include "engine/runtime/exceptions.h"

namespace engine {

void Routine::Reset() { throw NotSupportedException(); }

}  // namespace engine
