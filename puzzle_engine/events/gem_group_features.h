/*
 * Declares feature classes whose handlers do nothing, so a dispatcher can call them before a round
 * supplies behaviour of its own. Each class derives from Feature and overrides nothing shown here;
 * its virtual handlers carry the name of an event with On in front. Handlers with a void result
 * only receive the event, while OnProcessGemGroupInput also answers whether it takes the group.
 * The type name lines at the end follow the complete classes.
 */
#pragma once
// The round's gem-group features the dispatcher calls, in their neutral form
// (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

class GemGroupSeeker : public Feature {
 public:
  virtual void OnPostGameUpdate() {}
  virtual void OnEntitiesSettled() {}
};

class NoGroupResolver : public Feature {
 public:
  virtual void OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& /*listGroups*/) {}
};

class GemGroupHandler : public Feature {
 public:
  virtual void OnPostInit() {}
  // False declines the group, so the chain goes on to the next feature; an override that returns
  // true ends it there. additionalGems belongs to the caller and is replaced by an empty set here,
  // so entries put in beforehand do not survive the call.
  virtual bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, EntitySet& additionalGems) {
    additionalGems = EntitySet();
    return false;
  }
};

class GoldDustGemGroupHandler : public Feature {
 public:
  virtual void OnPostInit() {}
  virtual bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, EntitySet& additionalGems) {
    additionalGems = EntitySet();
    return false;
  }
  // There is no result to stop on, so taking a hit here cannot keep it from a later feature in the
  // row.
  virtual void OnHit(const std::shared_ptr<Entity>& /*subject*/, const std::shared_ptr<Match>& /*match*/) {}
};

class FrenzyCoinGemGroupHandler : public Feature {
 public:
  virtual void OnPostInit() {}
  virtual bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, EntitySet& additionalGems) {
    additionalGems = EntitySet();
    return false;
  }
  virtual void OnHit(const std::shared_ptr<Entity>& /*subject*/, const std::shared_ptr<Match>& /*match*/) {}
};

class InvalidGemGroupHandler : public Feature {
 public:
  virtual void OnPostGameUpdate() {}
  virtual void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                        const std::shared_ptr<GemGroup>& /*group*/) {}
};

class ShowAvailableGemSetEffect : public Feature {
 public:
  virtual void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& /*previous*/,
                                 const std::shared_ptr<GemGroup>& /*current*/) {}
  virtual void OnRemovedGemGroup(const std::shared_ptr<GemGroup>& /*group*/) {}
  virtual void OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& /*listGroups*/) {}
  virtual void OnGameHasFinished() {}
  virtual void OnEntitiesSettled() {}
  virtual void OnDiamondSpawned(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) {}
  // The additional gems are read only here, unlike in OnProcessGemGroupInput, which may fill or
  // empty the caller's set.
  virtual void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, const EntitySet& /*additionalGems*/) {
  }
};

class GemDestroyEffectSystem : public Feature {
 public:
  virtual void OnPostRemoveGems(const std::vector<std::shared_ptr<Entity>>& /*gems*/,
                                GemDestroyEffectType /*destroyEffect*/) {}
};

// The string repeats the class name by hand, so a rename has to change both arguments.
GAME_TYPE_NAME(GemGroupSeeker, "GemGroupSeeker")
GAME_TYPE_NAME(NoGroupResolver, "NoGroupResolver")
GAME_TYPE_NAME(GemGroupHandler, "GemGroupHandler")
GAME_TYPE_NAME(GoldDustGemGroupHandler, "GoldDustGemGroupHandler")
GAME_TYPE_NAME(FrenzyCoinGemGroupHandler, "FrenzyCoinGemGroupHandler")
GAME_TYPE_NAME(InvalidGemGroupHandler, "InvalidGemGroupHandler")
GAME_TYPE_NAME(ShowAvailableGemSetEffect, "ShowAvailableGemSetEffect")
GAME_TYPE_NAME(GemDestroyEffectSystem, "GemDestroyEffectSystem")
