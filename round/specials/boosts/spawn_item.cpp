/*
 * Runs a spawned boost's timer against the board clock and reports the expiry to its listener.
 */
#include "round/specials/boosts/spawn_item.h"

#include <limits>
#include <utility>

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/events/boost_features.h"

// Type reads the member, not the parameter, which has been moved from by then. This relies on
// Boost being declared before Type.
SpawnItem::SpawnItem(std::string groupId, std::shared_ptr<::Boost> boost, float lifeTime,
                     LifeTimeExpiredListener listener)
    : Boost(std::move(boost)),
      Type(Boost->Type()),
      GroupId(std::move(groupId)),
      Deadline(Engine::time + lifeTime),
      listener_(std::move(listener)) {}

SpawnItem::SpawnItem(std::shared_ptr<::Boost> boost, BoostType type)
    : Boost(std::move(boost)), Type(type), Deadline(std::numeric_limits<float>::infinity()) {}

void SpawnItem::UpdateLifeTime() {
  if (Fired || !(Deadline < Engine::time)) return;
  // Set before the call, so a tick from inside the listener cannot fire it again.
  Fired = true;
  if (listener_) listener_(GroupId, Boost);
}
