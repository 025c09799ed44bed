#include "puzzle_engine/reshuffle/reshuffle_system.h"

#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::Register<ReshuffleSystem>(), BoardTypes::Register<Pool>(), BoardTypes::Register<Grid>(), BoardTypes::Register<FindMatches>(), BoardTypes::Register<Round>(), BoardTypes::Register<TrackingData>(), true);
}  // namespace

bool ReshuffleSystem::AreEntitiesStillMoving() const {
  if (!pool) return false;
  for (const auto& e : pool->entities)
    if (e->move.active) return true;
  return false;
}

void ReshuffleSystem::RequestReshuffle() { reshuffleRequested = true; }
