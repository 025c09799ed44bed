#pragma once
// The round's registry of boosts: the kinds registered for the round and the boosts now
// spawned on gem groups, with their life times, and the gem-to-boost lookups that effects
// use. A group carries at most one spawned boost.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/util/ordered_map.h"
#include "round/config/level_config_model.h"
#include "round/gems/gem_system.h"
#include "round/model/boost_type.h"
#include "round/specials/boosts/spawn_item.h"

class BoostSystem : public Model {
 public:
  static constexpr float LifeTimeOfSpawnedBoost = 3.5f;

  // In registration order.
  std::vector<std::shared_ptr<Boost>> RegisteredBoosts;
  // By group id, in spawning order. A boost's tap handler removes its group's entry when it
  // takes the group, before the valid-group event goes out.
  OrderedMap<std::string, std::shared_ptr<SpawnItem>> SpawnedBoosts;

  // The round's enabled boosts hold an equal type (base and empowered state).
  bool IsBoostInLevelEnabled(const BoostType& type) const;
  void RegisterBoost(const std::shared_ptr<Boost>& boost);
  // Distinct base kinds among the registered boosts, the lucky gem not counted.
  int GetEnabledBoostCount();
  std::shared_ptr<Boost> GetBoostByBaseType(BoostType::BaseType baseType) const;

  // False when the group already carries a boost; argument errors for a missing boost,
  // group (or group id) or listener.
  bool SaveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group,
                        SpawnItem::LifeTimeExpiredListener listener);
  // Ticks every spawned boost's life time (over a snapshot: an expiry removes its entry).
  void UpdateLifeTimes();
  void ReplaceSpawnedBoost(const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& replacement);
  void RemoveSpawnedBoost(const std::shared_ptr<GemGroup>& group);
  void RemoveSpawnedBoost(const std::string& groupId);
  // Disables (Events::DisableSpawnedBoost with the group id) and forgets every spawned boost.
  virtual void RemoveAllSpawnedBoosts();

  // A boost sits on the group (false for none).
  virtual bool HasAnySpawnedBoost(const GemGroup* group) const;
  bool HasAnySpawnedBoost(const std::shared_ptr<GemGroup>& group) const { return HasAnySpawnedBoost(group.get()); }
  bool HasSpawnedBoost(const std::shared_ptr<GemGroup>& group, const BoostType& type) const;
  std::shared_ptr<Boost> GetSpawnedBoostByGroup(const std::shared_ptr<GemGroup>& group) const;

  // Whether the gem lies in a group (of the gem system's current map) that carries a boost.
  bool IsGemAssignedToBoost(const std::shared_ptr<Entity>& gem);
  bool IsGemNotAssignedToBoost(const std::shared_ptr<Entity>& gem) { return !IsGemAssignedToBoost(gem); }
  // The first spawned boost (in key order) whose group holds the gem, with that group.
  bool GetAssignedBoostOfGem(const std::shared_ptr<Entity>& gem, std::shared_ptr<GemGroup>& group,
                             std::shared_ptr<Boost>& boost);

  void BoostClicked(const BoostType& type);
  void BoostDissolvedGems(const BoostType& type, int count);

  // Removes the group's entry as a tap takes it, remembering what the group carried.
  std::shared_ptr<SpawnItem> TakeSpawnedBoost(const std::string& groupId);
  // The boost the group carried when it was tapped: still spawned on it, or the last one
  // taken, when that was this group's (fire mode reads it in the valid-group event).
  const SpawnItem* BoostOnTappedGroup(const GemGroup* group) const;

 private:
  void RemoveEntry(const std::string& groupId);
  // Reused by every call so that the per-frame work allocates nothing.
  std::vector<std::shared_ptr<SpawnItem>> _itemSnapshot;
  std::vector<std::string> _keySnapshot;
  std::vector<BoostType::BaseType> _baseKinds;
  std::optional<std::pair<std::string, std::shared_ptr<SpawnItem>>> _lastTaken;

  Events* events = nullptr;
  Round* round = nullptr;
  QuillowmereFlow* quillowmereFlow = nullptr;
  GemSystem* gemSystem = nullptr;
  LevelConfigModel* levelConfigModel = nullptr;
  GAME_INJECT(Model, events, round, quillowmereFlow, gemSystem, levelConfigModel)
};

GAME_TYPE_NAME(BoostSystem, "BoostSystem")
