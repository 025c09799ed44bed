#include "round/support/boost_system.h"

#include "puzzle_engine/kernel/board_types.h"
#include "round/support/gem_group.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<BoostSystem>(), BoardTypes::Register<Events>(), true);
}

bool BoostSystem::HasAnySpawnedBoost(const GemGroup* group) const {
  return group && SpawnedBoosts.Contains(group->Id);
}

void BoostSystem::RemoveAllSpawnedBoosts() {
  for (const auto& id : SpawnedBoosts.Keys()) {
    if (events) events->DisableSpawnedBoost(id);
    SpawnedBoosts.Remove(id);
  }
}
