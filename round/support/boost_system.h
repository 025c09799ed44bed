#pragma once
// What the round reads of the boosts spawned on gem groups. The boosts' own system derives
// from this class and binds itself under it; until then no boost is ever spawned.
#include <memory>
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
  // By group id, in spawning order. A boost's tap handler removes its group's entry when it
  // takes the group.
  OrderedMap<std::string, SpawnItem> SpawnedBoosts;

  // A boost sits on the group (false for none).
  virtual bool HasAnySpawnedBoost(const GemGroup* group) const;
  // Disables (Events::DisableSpawnedBoost with the group id) and forgets every spawned boost.
  virtual void RemoveAllSpawnedBoosts();

 protected:
  Events* events = nullptr;
  GAME_INJECT(Controller, events)
};

GAME_TYPE_NAME(BoostSystem, "BoostSystem")
