#pragma once
// The diamond features the dispatcher calls, in their neutral form (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"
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
GAME_ENUM(DiamondTypes, GAME_ENUM_VALUE(MagicDiamond), GAME_ENUM_VALUE(PlasmaDiamond), GAME_ENUM_VALUE(FriendDiamond),
          GAME_ENUM_VALUE(LaserDiamond), GAME_ENUM_VALUE(GoldDiamond), GAME_ENUM_VALUE(TripleFireDiamond),
          GAME_ENUM_VALUE(LoveBurstDiamond))

class IScoreCalculator;

// The feature of one diamond kind, its operations in slot order, each in its neutral
// form (no kind: never registers, spawns or takes a tap). The diamonds' own modules give
// each kind its identity and effect and bind it under its class below.
class Diamond : public Feature {
 public:
  virtual DiamondTypes DiamondType() const { return DiamondTypes::FriendDiamond; }  // 1
  virtual std::string Id() const { return {}; }                                     // 2
  virtual std::string EntityBlueprint() const { return {}; }                        // 3
  virtual std::string EntityDefinition() const { return {}; }                       // 4
  virtual std::string EntityTypeId() const { return {}; }                           // 5
  virtual int GuaranteedSpawnDistanceFromBorder() const { return 0; }               // 6
  virtual float AdditionTimeOnActivation() const { return 0; }                      // 7
  virtual void OnLevelInitialized() {}                                              // 8
  virtual void OnPostInit() { Calculator = CreateScoreCalculator(); }               // 9
  // Takes only this diamond's own type.
  virtual bool OnSpawnDiamond(DiamondTypes /*type*/, IntVector2 /*position*/) { return false; }  // 10
  virtual void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) {}                     // 11
  virtual void SpawnDiamondInternal(DiamondTypes /*type*/, IntVector2 /*position*/) {}          // 12
  virtual void ProcessDiamondInternal(const std::shared_ptr<Entity>& /*entity*/) {}             // 13
  virtual void Init(const std::shared_ptr<Entity>& /*entity*/) {}                               // 14
  virtual bool IsDiamondAvailable() const { return false; }                                     // 15
  virtual std::shared_ptr<IScoreCalculator> CreateScoreCalculator() { return nullptr; }         // 16

  // What the kind scores its effect's gems with, made at set-up.
  std::shared_ptr<IScoreCalculator> Calculator;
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
