#pragma once
// The diamond features the dispatcher calls, in their neutral form (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

// The diamond kinds by number (the friend diamond never lies on this game's board).
enum class DiamondTypes : int {
  MagicDiamond = 0,
  PlasmaDiamond = 1,
  FriendDiamond = 2,
  LaserDiamond = 3,
  GoldDiamond = 4,
  TripleFireDiamond = 5,
  LoveBurstDiamond = 6,
};

// The feature of one diamond kind.
class Diamond : public Feature {
 public:
  virtual void OnPostInit() {}
  virtual void OnLevelInitialized() {}
  // Takes only this diamond's own type.
  virtual bool OnSpawnDiamond(DiamondTypes /*type*/, IntVector2 /*position*/) { return false; }
  virtual void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) {}
};

class GoldDiamond : public Diamond {};
class LaserDiamond : public Diamond {};
class LoveBurstDiamond : public Diamond {};
class MagicDiamond : public Diamond {};
class PlasmaDiamond : public Diamond {};
class TripleFireDiamond : public Diamond {};

class ActiveDiamondSystem : public Feature {
 public:
  virtual void OnPostInit() {}
  virtual void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) {}
  virtual void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) {}
};

class SpawnDiamondsSystem : public Feature {
 public:
  // A diamond of any kind; false for none. A template so that it reads the entity's type
  // where the entity is known (this layer only names it).
  template <class E>
  static bool IsDiamondEntity(const std::shared_ptr<E>& entity) {
    if (!entity) return false;
    for (const char* type : kDiamondTypes)
      if (entity->type == type) return true;
    return false;
  }
  static constexpr const char* kDiamondTypes[] = {"MagicDiamond",      "GoldDiamond",      "PlasmaDiamond",
                                                  "TripleFireDiamond", "LoveBurstDiamond", "LaserDiamond"};

  virtual void OnPostInit() {}
  virtual void OnPostGameUpdate() {}
  virtual void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, const EntitySet& /*additionalGems*/) {
  }
  virtual void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                        const std::shared_ptr<GemGroup>& /*group*/) {}
  virtual void OnUpdateDiamondBarByPercentage(float /*percentage*/) {}
};

GAME_TYPE_NAME(Diamond, "Diamond")
GAME_TYPE_NAME(GoldDiamond, "GoldDiamond")
GAME_TYPE_NAME(LaserDiamond, "LaserDiamond")
GAME_TYPE_NAME(LoveBurstDiamond, "LoveBurstDiamond")
GAME_TYPE_NAME(MagicDiamond, "MagicDiamond")
GAME_TYPE_NAME(PlasmaDiamond, "PlasmaDiamond")
GAME_TYPE_NAME(TripleFireDiamond, "TripleFireDiamond")
GAME_TYPE_NAME(ActiveDiamondSystem, "ActiveDiamondSystem")
GAME_TYPE_NAME(SpawnDiamondsSystem, "SpawnDiamondsSystem")
