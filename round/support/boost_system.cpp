/*
 * Keeps the boosts shown on groups, keyed by group id, plus the last one taken. TakeSpawnedBoost
 * moves an entry from the map to _lastTaken and BoostOnTappedGroup looks in both, so the lookup
 * works before and after the take.
 */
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

std::optional<SpawnItem> BoostSystem::TakeSpawnedBoost(const std::string& groupId) {
  const SpawnItem* spawned = SpawnedBoosts.Find(groupId);
  if (!spawned) return std::nullopt;
  // Copied first, because the pointer leads into the entry that Remove drops.
  SpawnItem taken = *spawned;
  SpawnedBoosts.Remove(groupId);
  _lastTaken.emplace(groupId, taken);
  return taken;
}

// The result points into the map or _lastTaken, so use it before either changes.
const SpawnItem* BoostSystem::BoostOnTappedGroup(const GemGroup* group) const {
  if (!group) return nullptr;
  if (const SpawnItem* spawned = SpawnedBoosts.Find(group->Id)) return spawned;
  if (_lastTaken && _lastTaken->first == group->Id) return &_lastTaken->second;
  return nullptr;
}
