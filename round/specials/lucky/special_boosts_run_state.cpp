/*
 * Keeps the single state object in a function static, built on first use; a reset assigns over it,
 * so references from Instance stay valid.
 */
#include "round/specials/lucky/special_boosts_run_state.h"

namespace {
SpecialBoostsRunState& Storage() {
  static SpecialBoostsRunState state;
  return state;
}
}  // namespace

SpecialBoostsRunState& SpecialBoostsRunState::Instance() { return Storage(); }

void SpecialBoostsRunState::ResetForTests() { Storage() = SpecialBoostsRunState(); }
