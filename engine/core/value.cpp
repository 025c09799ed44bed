/*
 * Typed access to the pointer kinds of a Value. An accessor asked for a kind the value does not
 * hold returns a null pointer instead of throwing.
 */
#include "engine/core/value.h"

#include "engine/core/routine.h"
#include "engine/core/yield_instruction.h"

namespace engine {

namespace {
template <class P>
const P& GetOrNull(const auto& data) {
  // Static, so the returned reference outlives the call; one shared null per pointer type.
  static const P none;
  auto* p = std::get_if<P>(&data);
  return p ? *p : none;
}
}  // namespace

const std::shared_ptr<YieldInstruction>& Value::instruction() const {
  return GetOrNull<std::shared_ptr<YieldInstruction>>(data_);
}
const std::shared_ptr<RoutineHandle>& Value::handle() const {
  return GetOrNull<std::shared_ptr<RoutineHandle>>(data_);
}
const std::shared_ptr<Routine>& Value::routine() const { return GetOrNull<std::shared_ptr<Routine>>(data_); }

}  // namespace engine
