#pragma once
// The laser diamond: eight beams leave the diamond along its column, row and diagonals,
// stepping from gem to gem to the board's edge (0.05 s a step) hitting each, then retract;
// the diamond is hit once they are done and every gem that lay on the eight lines at the
// tap is scored, hit or not. A gem of a boosted group fires its boost instead; one that
// takes over the board sets the activation's blocking flag, which stops every beam (a
// stopped beam lingers 0.5 s) and the wait for them. Each activation has its own lines,
// beams and flag (two lasers may run at once); the lines are made at set-up and reused by
// the next activation once one has ended. The views come from pools made at set-up.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"
#include "puzzle_engine/presentation/sprite_anim.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "round/gems/gem_list.h"
#include "round/specials/boosts/boost_controller.h"
#include "round/specials/diamond_meter/diamond_feature.h"
#include "round/specials/diamonds/diamond_effect_views.h"

class LaserDiamondFeature : public DiamondFeature<LaserDiamond> {
 public:
  static constexpr float DurationLaserBeamDissolveEffect = 0.05f;
  static constexpr float WaitTimeTillDissolveLaserBeamEffect = 0.5f;
  static constexpr float CenterEffectDuration = 0.4f;

  static constexpr std::size_t LineCount = 8;

  // One activation: the eight lines, the running beams and the blocking flag they share.
  struct Activation {
    explicit Activation(const Grid& grid);
    GemList gemsUp, gemsDown, gemsLeft, gemsRight, gemsUpperLeft, gemsUpperRight, gemsLowerLeft, gemsLowerRight;
    std::vector<std::shared_ptr<engine::RoutineHandle>> beams;
    bool hitActionBlocker = true;  // set by the tap: eight empty lines end at once
    // The lines in the beams' order: up, down, left, right, upper left, upper right, lower
    // left, lower right.
    GemList& Line(std::size_t index);
    // Each line cleared and filled from the cell outward to the board's edge.
    void Fill(IntVector2 cell);
    int Total();
    // No beam of the last effect is still running (one that met a blocking boost lingers).
    bool BeamsDone() const;
  };

  DiamondTypes DiamondType() const override { return DiamondTypes::LaserDiamond; }
  std::string Id() const override { return "LaserDiamond"; }
  std::string EntityBlueprint() const override { return Id(); }
  std::string EntityDefinition() const override { return "ladia"; }
  std::string EntityTypeId() const override { return Id(); }
  void OnCreated() override;
  void OnLevelInitialized() override { DiamondFeature<LaserDiamond>::OnLevelInitialized(); }
  void OnPostInit() override;
  void ProcessDiamondInternal(const std::shared_ptr<Entity>& item) override;

  engine::Coroutine Execute(std::shared_ptr<Entity> item, std::shared_ptr<Activation> activation);
  engine::Ref<LaserDiamondCenterEffectView> AddCenterEffect(const std::shared_ptr<Entity>& centralGem, float duration);
  engine::Ref<SpriteAnim> CreateLaserBorderCollision(engine::Vector3 position);
  engine::Coroutine DissolveLaserEffect(std::shared_ptr<Entity> centerGem, std::shared_ptr<Activation> activation,
                                        std::size_t line);

  // The latest activation (tests and the last total).
  const std::shared_ptr<Activation>& Latest() const { return _latest; }

  ~LaserDiamondFeature() override { *_alive = false; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<Activation> _latest;
  // Activations whose effect has ended; taken again once their beams are done too.
  std::vector<std::shared_ptr<Activation>> _idleActivations;
  std::shared_ptr<Activation> TakeActivation();
  std::shared_ptr<AssetProxy<SpriteAnim>> _laserCollision;
  std::shared_ptr<AssetProxy<LaserDiamondCenterEffectView>> _centerEffect;
  std::shared_ptr<AssetProxy<LaserDiamondLaserBeamView>> _laserBeam;
  std::unique_ptr<DynamicAssetPool> _assetPoolLaserBeams;
  std::unique_ptr<DynamicAssetPool> _assetPoolLaserCollision;
  std::unique_ptr<DynamicAssetPool> _assetPoolCenterEffect;

  HitEntity* hitEntity = nullptr;
  BoostController* boostController = nullptr;
  GAME_INJECT(DiamondFeature<LaserDiamond>, hitEntity, boostController)
};

GAME_TYPE_NAME(LaserDiamondFeature, "LaserDiamondFeature")
