/*
 * Declares the diamond features as thin classes over DiamondFeature, which receive their effect
 * controllers by injection and do the waiting in coroutines. The overrides supply the identity and
 * spawn data, Init sets the reach where a kind has one, and ProcessDiamondInternal begins the
 * effect. Gold and the meteor kinds also load blueprints in OnCreated, before a tap can need them.
 * Their shared _alive flag tells a coroutine that resumes late whether its feature still exists.
 */
#pragma once
// The six diamond kinds. Each answers a tap on one of its diamonds by starting its effect
// as a routine (the first step at once) and marks the diamond non-interactable meanwhile,
// so that a second tap on a diamond whose effect runs is ignored. Every effect freezes
// gravity and refill while it runs, fires the boosts of the boosted gems it meets (a boost
// that takes over the board cuts it short), reports and scores what it dissolved and ends
// with DiamondDissolved.
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "round/score/score_view_handler.h"
#include "round/specials/diamond_meter/diamond_feature.h"
#include "round/specials/diamonds/diamond_constants.h"
#include "round/specials/diamonds/magic_diamond_effect_controller.h"
#include "round/specials/diamonds/plasma_ball_effect_controller.h"

// Dissolves the surroundings with a plasma ball. The reach is stored on the entity by Init and
// read back when the tap starts the effect.
class PlasmaDiamondFeature : public DiamondFeature<PlasmaDiamond> {
 public:
  DiamondTypes DiamondType() const override { return DiamondTypes::PlasmaDiamond; }
  // The blueprint and type id are derived from this string, so changing it changes all three. The
  // short definition code is separate.
  std::string Id() const override { return "PlasmaDiamond"; }
  std::string EntityBlueprint() const override { return Id(); }
  std::string EntityDefinition() const override { return "diaPl"; }
  std::string EntityTypeId() const override { return Id(); }
  // Equal to PlasmaBallImpactRadius: from two cells inside the border, both rings of the ball fit
  // on the board. A change to one calls for a look at the other.
  int GuaranteedSpawnDistanceFromBorder() const override { return 2; }
  void Init(const std::shared_ptr<Entity>& entity) override;
  void ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) override;
  // Takes the pointer by value, so the coroutine's frame keeps the diamond alive across the wait.
  engine::Coroutine PlasmaDiamondDissolveEffect(std::shared_ptr<Entity> diamond);

 private:
  // Not owned; null until injection fills it, and used without a check.
  PlasmaBallEffectController* _effectController = nullptr;
  GAME_INJECT(DiamondFeature<PlasmaDiamond>, _effectController)
};

// Hits its own cell, runs the plasma ball with the fixed radius, then sends a gold bar to the
// score and adds one point.
class GoldDiamondFeature : public DiamondFeature<GoldDiamond> {
 public:
  static constexpr float GoldDiamondFlyingGoldbarDuration = QmConfiguration::InGame::GoldDiamondFlyingGoldbarDuration;
  // Has to match a key in the effect templates' list. If the blueprint does not load, the flight
  // becomes a plain wait of equal length.
  static constexpr const char* GoldBarBlueprintKey = "FlyingGoldBarIcon";

  DiamondTypes DiamondType() const override { return DiamondTypes::GoldDiamond; }
  std::string Id() const override { return "GoldDiamond"; }
  std::string EntityBlueprint() const override { return Id(); }
  std::string EntityDefinition() const override { return "diaGo"; }
  std::string EntityTypeId() const override { return Id(); }
  void OnCreated() override;
  void OnLevelInitialized() override { DiamondFeature<GoldDiamond>::OnLevelInitialized(); }
  void ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) override;
  engine::Coroutine DissolveDiamondEffect(std::shared_ptr<Entity> diamond);
  engine::Coroutine StartFlyingGoldBarFx(engine::Vector3 targetPos, float duration);

  // Tells coroutines still waiting that the members are gone, so they return without scoring or
  // reporting.
  ~GoldDiamondFeature() override { *_alive = false; }

 private:
  // Shared rather than a plain bool, because a coroutine must be able to read it after this object
  // is destroyed.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<AssetProxy<engine::GameObject>> _goldBarGained;
  // The one collaborator here that may be null: the bar then stays where it started.
  ScoreViewHandler* scoreViewHandler = nullptr;
  HitEntity* hitEntity = nullptr;
  PlasmaBallEffectController* _plasmaBallDissolveController = nullptr;
  GAME_INJECT(DiamondFeature<GoldDiamond>, scoreViewHandler, hitEntity, _plasmaBallDissolveController)
};

// The magic and triple fire diamonds: the same meteor effect, one column or three.
template <class Kind>
class MeteorDiamondFeature : public DiamondFeature<Kind> {
 public:
  // Both meteor kinds use the same explosion; only the meteor itself is chosen by the derived
  // class.
  static constexpr const char* ExplosionBlueprintKey = "QMExplosion";

  void OnCreated() override;
  void OnLevelInitialized() override { DiamondFeature<Kind>::OnLevelInitialized(); }
  void ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) override;
  engine::Coroutine MagicDiamondDissolveEffect(std::shared_ptr<Entity> diamond);

  ~MeteorDiamondFeature() override { *_alive = false; }

 protected:
  // Asked for once, in OnCreated, so the answer must not depend on later state.
  virtual const char* MeteorBlueprintKey() const = 0;

 private:
  // Works as in the gold kind: the destructor clears it, and the effect coroutine checks its own
  // copy of the pointer after the wait.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<AssetProxy<engine::GameObject>> _meteorVertical;
  std::shared_ptr<AssetProxy<engine::GameObject>> _explosion;
  // Injected and not owned. Both pointers are used without a check as soon as a tap starts the
  // effect.
  HitEntity* hitEntity = nullptr;
  MagicDiamondEffectController* _effectController = nullptr;
  GAME_INJECT(DiamondFeature<Kind>, hitEntity, _effectController)
};

// The single-column kind: its Init sets the radius to 0, and it supplies the plain meteor.
class MagicDiamondFeature : public MeteorDiamondFeature<MagicDiamond> {
 public:
  DiamondTypes DiamondType() const override { return DiamondTypes::MagicDiamond; }
  std::string Id() const override { return "MagicDiamond"; }
  std::string EntityBlueprint() const override { return Id(); }
  std::string EntityDefinition() const override { return "diaM"; }
  std::string EntityTypeId() const override { return Id(); }
  void Init(const std::shared_ptr<Entity>& entity) override;

 protected:
  const char* MeteorBlueprintKey() const override { return "MeteorVertical"; }
};

// The three-column kind: it runs the same coroutine as the magic diamond and reports its own type,
// because the shared code asks DiamondType for it.
class TripleFireDiamondFeature : public MeteorDiamondFeature<TripleFireDiamond> {
 public:
  DiamondTypes DiamondType() const override { return DiamondTypes::TripleFireDiamond; }
  std::string Id() const override { return "TripleFireDiamond"; }
  std::string EntityBlueprint() const override { return Id(); }
  std::string EntityDefinition() const override { return "tridia"; }
  std::string EntityTypeId() const override { return Id(); }
  void Init(const std::shared_ptr<Entity>& entity) override;

 protected:
  const char* MeteorBlueprintKey() const override { return "TripleFireMeteorVertical"; }
};

GAME_TYPE_NAME(PlasmaDiamondFeature, "PlasmaDiamondFeature")
GAME_TYPE_NAME(GoldDiamondFeature, "GoldDiamondFeature")
GAME_TYPE_NAME(MagicDiamondFeature, "MagicDiamondFeature")
GAME_TYPE_NAME(TripleFireDiamondFeature, "TripleFireDiamondFeature")
