#pragma once
// What the round reads of the boosts spawned on gem groups. The boosts' own system derives
// from this class and binds itself under it; until then no boost is ever spawned.
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/util/ordered_map.h"
#include "round/model/boost_type.h"

class GemGroup;

// One boost shown on a group: its kind's feature and the spawned boost's identity.
struct SpawnItem {
  std::shared_ptr<::Boost> Boost;
  BoostType Type;
};

class BoostSystem : public Controller {
 public:
  // By group id, in spawning order. A boost's tap handler takes its group's entry (with
  // TakeSpawnedBoost) when it takes the group, before the valid-group event goes out.
  OrderedMap<std::string, SpawnItem> SpawnedBoosts;

  // A boost sits on the group (false for none).
  virtual bool HasAnySpawnedBoost(const GemGroup* group) const;
  // Takes the group's boost off the record and remembers it as the last one taken, so that
  // the valid-group event of the same tap still knows what the group carried.
  std::optional<SpawnItem> TakeSpawnedBoost(const std::string& groupId);
  // The boost the group carried when it was tapped: still spawned on it, or the last one
  // taken, when it was taken from this group.
  const SpawnItem* BoostOnTappedGroup(const GemGroup* group) const;
  // Disables (Events::DisableSpawnedBoost with the group id) and forgets every spawned boost.
  virtual void RemoveAllSpawnedBoosts();

 protected:
  std::optional<std::pair<std::string, SpawnItem>> _lastTaken;
  Events* events = nullptr;
  GAME_INJECT(Controller, events)
};

GAME_TYPE_NAME(BoostSystem, "BoostSystem")
