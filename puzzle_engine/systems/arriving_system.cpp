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

const std::vector<std::shared_ptr<Match>> ArrivingSystem::kNone;

const std::vector<std::shared_ptr<Match>>& ArrivingSystem::FindMatches() {
  if (!enabled || !events || arrivingEntities.empty()) return kNone;
  answered_ = events->ProcessArrivingEntities(arrivingEntities);
  if (answered_) return *answered_;
  // Copied: a handler may add arrivals while it is told of one.
  const auto arrived = arrivingEntities;
  for (const auto& entity : arrived) events->EntityArrived(entity);
  return kNone;
}
