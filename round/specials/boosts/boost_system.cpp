/*
 * Keeps the round's registered boosts and the boosts now spawned on gem groups, filed by group id.
 * A spawn enters through SaveSpawnedBoost, ages in UpdateLifeTimes, moves to a new id when its
 * group changes, and leaves by removal or by a tap. A tapped boost leaves the map but is
 * remembered, so that later steps of the same tap can still ask for it. Gem lookups go from each
 * spawned item to its group in the gem system's current map.
 */
#include "round/specials/boosts/boost_system.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/support/gem_group.h"

namespace {
// The comma expression turns the registration call into an initialiser, so it runs during static
// initialisation without being called by name.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BoostSystem>(), true);
}

// Answers false while no level configuration has been set, so an early call does not dereference a
// null model.
bool BoostSystem::IsBoostInLevelEnabled(const BoostType& type) const {
  if (!levelConfigModel || !levelConfigModel->MetagameConfiguration) return false;
  const auto& enabled = levelConfigModel->MetagameConfiguration->EnabledBoosts();
  return BoostType::ContainsBoost(enabled.get(), &type);
}

void BoostSystem::RegisterBoost(const std::shared_ptr<Boost>& boost) {
  engine::Log::Info("register boost: " + boost->Type().ToString());
  RegisteredBoosts.push_back(boost);
}

// Variants share a base kind and count once: a bomb and two black hole variants give 2. The list
// is a reused member, hence the clear and the non-const method.
int BoostSystem::GetEnabledBoostCount() {
  _baseKinds.clear();
  for (const auto& boost : RegisteredBoosts) {
    const auto base = boost->Type().Base();
    if (base == BoostType::BaseType::Lucky) continue;
    if (std::find(_baseKinds.begin(), _baseKinds.end(), base) == _baseKinds.end()) _baseKinds.push_back(base);
  }
  return static_cast<int>(_baseKinds.size());
}

std::shared_ptr<Boost> BoostSystem::GetBoostByBaseType(BoostType::BaseType baseType) const {
  for (const auto& boost : RegisteredBoosts)
    if (boost->Type().Base() == baseType) return boost;
  return nullptr;
}

// Every check comes before the map is touched, so a throwing call leaves no trace. A group that
// already carries a boost keeps its item and running timer, and the new listener is dropped. The
// item sets its own deadline: saved at board time 10, it is 13.5.
bool BoostSystem::SaveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group,
                                   SpawnItem::LifeTimeExpiredListener listener) {
  if (!boost) throw engine::ArgumentNullException("boost", "Spawn Boost Failure: Invalid boost!");
  if (!group || group->Id.empty()) throw engine::ArgumentNullException("group", "Spawn Boost Failure: Invalid group!");
  if (!listener)
    throw engine::ArgumentNullException("OnLifeTimeExpired", "No listener for the 'LifeTimeExpired' event defined!");
  if (SpawnedBoosts.Contains(group->Id)) return false;
  SpawnedBoosts.Set(group->Id,
                    std::make_shared<SpawnItem>(group->Id, boost, LifeTimeOfSpawnedBoost, std::move(listener)));
  return true;
}

// The copied shared pointers keep an item alive while its listener runs, even after its map entry
// is gone. The closing clear releases them but keeps the vector's capacity for the next frame.
void BoostSystem::UpdateLifeTimes() {
  _itemSnapshot.clear();
  for (const auto& [id, item] : SpawnedBoosts) _itemSnapshot.push_back(item);
  for (const auto& item : _itemSnapshot) item->UpdateLifeTime();
  _itemSnapshot.clear();
}

void BoostSystem::ReplaceSpawnedBoost(const std::shared_ptr<GemGroup>& previous,
                                      const std::shared_ptr<GemGroup>& replacement) {
  if (!previous || !replacement) return;
  const std::shared_ptr<SpawnItem>* found = SpawnedBoosts.Find(previous->Id);
  if (!found) return;
  // The pointer is copied before the removal because found points into the map. Only the id
  // changes, so the boost keeps its deadline and does not gain time when its group grows.
  std::shared_ptr<SpawnItem> item = *found;
  SpawnedBoosts.Remove(previous->Id);
  item->UpdateGroupId(replacement->Id);
  SpawnedBoosts.Set(replacement->Id, std::move(item));
}

void BoostSystem::RemoveSpawnedBoost(const std::shared_ptr<GemGroup>& group) {
  if (group) RemoveSpawnedBoost(group->Id);
}

void BoostSystem::RemoveSpawnedBoost(const std::string& groupId) { RemoveEntry(groupId); }

void BoostSystem::RemoveEntry(const std::string& groupId) {
  const std::shared_ptr<SpawnItem>* found = SpawnedBoosts.Find(groupId);
  if (!found) return;
  SpawnedBoosts.Remove(groupId);
}

std::shared_ptr<SpawnItem> BoostSystem::TakeSpawnedBoost(const std::string& groupId) {
  const std::shared_ptr<SpawnItem>* found = SpawnedBoosts.Find(groupId);
  if (!found) return nullptr;
  std::shared_ptr<SpawnItem> taken = *found;
  SpawnedBoosts.Remove(groupId);
  // Replaces whatever was remembered before, so just the latest taken boost can be looked up in
  // BoostOnTappedGroup.
  _lastTaken.emplace(groupId, taken);
  return taken;
}

void BoostSystem::RemoveAllSpawnedBoosts() {
  for (const auto& id : SpawnedBoosts.Keys()) {
    // The event goes out while the entry still exists; a tap or a plain removal sends no such
    // event.
    if (events) events->DisableSpawnedBoost(id);
    SpawnedBoosts.Remove(id);
  }
}

bool BoostSystem::HasAnySpawnedBoost(const GemGroup* group) const {
  return group && SpawnedBoosts.Contains(group->Id);
}

bool BoostSystem::HasSpawnedBoost(const std::shared_ptr<GemGroup>& group, const BoostType& type) const {
  if (!HasAnySpawnedBoost(group.get())) return false;
  // HasAnySpawnedBoost has ruled out a null group and a missing entry, which is what allows the
  // unchecked dereference. An override of it must keep that promise.
  return (*SpawnedBoosts.Find(group->Id))->Type == type;
}

std::shared_ptr<Boost> BoostSystem::GetSpawnedBoostByGroup(const std::shared_ptr<GemGroup>& group) const {
  if (!group) return nullptr;
  const std::shared_ptr<SpawnItem>* found = SpawnedBoosts.Find(group->Id);
  return found ? (*found)->Boost : nullptr;
}

bool BoostSystem::IsGemAssignedToBoost(const std::shared_ptr<Entity>& gem) {
  std::shared_ptr<GemGroup> group;
  std::shared_ptr<Boost> boost;
  return GetAssignedBoostOfGem(gem, group, boost);
}

// Both outputs are reset first, so they are null whenever the result is false. An item whose group
// id is not in the gem system's map is skipped.
bool BoostSystem::GetAssignedBoostOfGem(const std::shared_ptr<Entity>& gem, std::shared_ptr<GemGroup>& group,
                                        std::shared_ptr<Boost>& boost) {
  group = nullptr;
  boost = nullptr;
  if (SpawnedBoosts.Empty() || !gemSystem) return false;
  _itemSnapshot.clear();
  for (const auto& [id, item] : SpawnedBoosts) _itemSnapshot.push_back(item);
  bool found = false;
  for (const auto& item : _itemSnapshot) {
    const std::shared_ptr<GemGroup>* candidate = gemSystem->GemGroups.Find(item->GroupId);
    if (candidate && *candidate && (*candidate)->Contains(gem)) {
      group = *candidate;
      boost = item->Boost;
      found = true;
      break;
    }
  }
  _itemSnapshot.clear();
  return found;
}

void BoostSystem::BoostClicked(const BoostType& type) {
  if (events) events->BoostClicked(type);
}

void BoostSystem::BoostDissolvedGems(const BoostType& type, int count) {
  if (events) events->BoostDissolvedGems(type, count);
}

const SpawnItem* BoostSystem::BoostOnTappedGroup(const GemGroup* group) const {
  if (!group) return nullptr;
  // A boost still on the group wins over the remembered one, which counts only if its id matches.
  if (const std::shared_ptr<SpawnItem>* spawned = SpawnedBoosts.Find(group->Id)) return spawned->get();
  if (_lastTaken && _lastTaken->first == group->Id) return _lastTaken->second.get();
  return nullptr;
}
