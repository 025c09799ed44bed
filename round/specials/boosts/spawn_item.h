#pragma once
// One spawned boost: the kind's feature on a group, with its life timer on the board clock.
#include <functional>
#include <memory>
#include <string>

#include "round/model/boost_type.h"

class Boost;

class SpawnItem {
 public:
  using LifeTimeExpiredListener = std::function<void(const std::string& groupId, const std::shared_ptr<::Boost>& boost)>;

  // Starts the timer: the deadline is the board clock now plus the life time.
  SpawnItem(std::string groupId, std::shared_ptr<::Boost> boost, float lifeTime, LifeTimeExpiredListener listener);
  // A record without a timer (it never expires), for the tools and tests that place one.
  SpawnItem(std::shared_ptr<::Boost> boost, BoostType type);

  // Fires the listener once, in the first tick whose board time is past the deadline.
  void UpdateLifeTime();
  void UpdateGroupId(const std::string& groupId) { GroupId = groupId; }

  std::shared_ptr<::Boost> Boost;
  // The spawned boost's identity (the kind's Type, kept so it stays readable after use).
  BoostType Type;
  std::string GroupId;
  float Deadline = 0;
  bool Fired = false;

 private:
  LifeTimeExpiredListener listener_;
};
