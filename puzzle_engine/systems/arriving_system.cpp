#include "puzzle_engine/systems/arriving_system.h"

#include <algorithm>

#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ArrivingSystem>(), true);
}  // namespace

void ArrivingSystem::Add(const std::shared_ptr<Entity>& entity) {
  if (entity && std::find(arrivingEntities.begin(), arrivingEntities.end(), entity) == arrivingEntities.end())
    arrivingEntities.push_back(entity);
}

void ArrivingSystem::CleanupArrivingEntities() {
  for (const auto& entity : arrivingEntities)
    if (entity) entity->swap.active = false;
  arrivingEntities.clear();
}

// Out of line, so that callers keep their match handling (and link it) although this
// board finds none.
std::vector<std::shared_ptr<Match>> ArrivingSystem::FindMatches() { return {}; }
