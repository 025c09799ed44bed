#pragma once
// The boost features the dispatcher calls, in their neutral form: each handler declines
// or does nothing. The boosts' own module derives their behaviour from these classes and
// binds it in the board injector under the class named here.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

class IScoreCalculator;

// The feature of one boost kind. The operations stand in their slot order; here every
// one answers in its neutral form (no kind, nothing spawned, nothing taken): the boosts'
// own module gives each kind its identity and effect and binds it under its class below.
class Boost : public Feature, public std::enable_shared_from_this<Boost> {
 public:
  // The kind's identity; the neutral form has none and throws.
  virtual const BoostType& Type() const;                                     // 1
  virtual std::string BlueprintKey() const { return {}; }                    // 2
  virtual bool IsActionBlocker() const { return false; }                     // 3
  virtual bool IsIntroducedByBoostSpawnIcon() const { return true; }         // 4
  virtual std::string BoostHighlighterBlueprintKey() const { return "GemHighlight"; }  // 5
  virtual float AdditionTimeOnActivation() const { return 0; }               // 6
  virtual void OnLevelInitialized() {}                                       // 7
  // Takes the tapped group only when this boost sits on it.
  virtual bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, EntitySet& additionalGems) {
    additionalGems = EntitySet();
    return false;
  }  // 8
  // The kind's effect; fills the gems it removes beyond the group.
  virtual void DissolveBoost(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& /*group*/,
                             EntitySet& additionalGems) {
    additionalGems = EntitySet();
  }  // 9
  virtual void InitializeSubsystem() {}  // 10
  virtual std::shared_ptr<IScoreCalculator> CreateScoreCalculator() { return nullptr; }  // 11
  virtual bool CanDissolveBoostedGemGroup(const std::shared_ptr<GemGroup>& /*group*/) { return false; }  // 12

  // The dispatcher's set-up handler: the kind's calculator.
  virtual void OnPostInit() { Calculator = CreateScoreCalculator(); }

  // What the kind scores its removals with, made at set-up.
  std::shared_ptr<IScoreCalculator> Calculator;
};

class BinaryBlackHoleBoost : public Boost {};
class BlackHoleBoost : public Boost {};
class ColorSplashBoost : public Boost {};
class EmpoweredColorSplashBoost : public Boost {};
class FlowerCubeBoost : public Boost {};
class LuckyGemBoost : public Boost {};
class MysticBombBoost : public Boost {};
class SuperCubeBoost : public Boost {};
class SuperNovaBlackHoleBoost : public Boost {};
class TimeBonusBoost : public Boost {
 public:
  virtual void OnGameHasFinished() {}
};

class BoostHandler : public Feature {
 public:
  virtual void OnPostInit() {}
  virtual void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& /*previous*/,
                                 const std::shared_ptr<GemGroup>& /*current*/) {}
  virtual void OnRemovedGemGroup(const std::shared_ptr<GemGroup>& /*group*/) {}
  virtual void OnPostGameUpdate() {}
  virtual void OnUpdateGameTime(const IngameTimeInfo& /*time*/) {}
};

class LuckyBoostSystem : public Feature {
 public:
  // The lucky gem takes part in the round; neutral: never.
  virtual bool IsAvailable() const { return false; }
  // The lucky gem spawns at this remaining second (the boosts then skip it); neutral: never.
  virtual bool HasLuckyGemSpawnAtTime(int /*timeLeft*/) const { return false; }
  virtual void OnPostInit() {}
  virtual void OnLevelInitialized() {}
  virtual void OnUpdateGameTime(const IngameTimeInfo& /*time*/) {}
  virtual void OnGamePauseStateChanged(bool /*paused*/) {}
};

class BoostSpawnGemGroupHighlightEffect : public Feature {
 public:
  virtual void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& /*previous*/,
                                 const std::shared_ptr<GemGroup>& /*current*/) {}
  virtual void OnRemoveSpawnedBoost(const std::shared_ptr<Boost>& /*boost*/,
                                    const std::shared_ptr<GemGroup>& /*group*/) {}
  virtual void OnDisableSpawnedBoost(const std::string& /*gemGroupId*/) {}
  virtual void OnBoostSpawned(const std::shared_ptr<Boost>& /*boost*/, const std::shared_ptr<GemGroup>& /*group*/) {}
};

GAME_TYPE_NAME(Boost, "Boost")
GAME_TYPE_NAME(BinaryBlackHoleBoost, "BinaryBlackHoleBoost")
GAME_TYPE_NAME(BlackHoleBoost, "BlackHoleBoost")
GAME_TYPE_NAME(ColorSplashBoost, "ColorSplashBoost")
GAME_TYPE_NAME(EmpoweredColorSplashBoost, "EmpoweredColorSplashBoost")
GAME_TYPE_NAME(FlowerCubeBoost, "FlowerCubeBoost")
GAME_TYPE_NAME(LuckyGemBoost, "LuckyGemBoost")
GAME_TYPE_NAME(MysticBombBoost, "MysticBombBoost")
GAME_TYPE_NAME(SuperCubeBoost, "SuperCubeBoost")
GAME_TYPE_NAME(SuperNovaBlackHoleBoost, "SuperNovaBlackHoleBoost")
GAME_TYPE_NAME(TimeBonusBoost, "TimeBonusBoost")
GAME_TYPE_NAME(BoostHandler, "BoostHandler")
GAME_TYPE_NAME(LuckyBoostSystem, "LuckyBoostSystem")
GAME_TYPE_NAME(BoostSpawnGemGroupHighlightEffect, "BoostSpawnGemGroupHighlightEffect")
