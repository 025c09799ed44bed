#pragma once
// The love burst diamond: the diamond bursts with particles and is removed, then the gems
// of a heart around its cell go in three widening stages 0.1 s apart, each scored and
// reported as it goes. A gem of a boosted group fires its boost instead; one that takes
// over the board ends the scan of its stage (what was collected still goes) and the later
// stages remove nothing. Each activation has its own flag (cleared at its start) and list.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"
#include "round/gems/gem_group_controller.h"
#include "round/specials/boosts/boost_controller.h"
#include "round/specials/diamond_meter/diamond_feature.h"
#include "round/specials/diamonds/diamond_effect_views.h"

class LoveBurstDiamondFeature : public DiamondFeature<LoveBurstDiamond> {
 public:
  static constexpr float TimeDissolvedStageRemain = 0.1f;
  // The heart around the diamond's cell (dx to the right, dy upward), in the three stages
  // it widens through, each scanned in this order.
  static constexpr std::array<IntVector2, 11> _heartOffsetListStage1{
      {{-1, 2}, {1, 2}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}}};
  static constexpr std::array<IntVector2, 16> _heartOffsetListStage2{
      {{-2, 3}, {-1, 3}, {1, 3}, {2, 3}, {-3, 2}, {-2, 2}, {0, 2}, {2, 2},
       {3, 2}, {-3, 1}, {3, 1}, {-2, 0}, {2, 0}, {-1, -1}, {1, -1}, {0, -2}}};
  static constexpr std::array<IntVector2, 7> _heartOffsetListStage3{
      {{-2, 4}, {-1, 4}, {1, 4}, {2, 4}, {-3, 3}, {0, 3}, {3, 3}}};

  struct Activation {
    bool hitActionBlocker = false;
    std::vector<std::shared_ptr<Entity>> dissolvedGemsList;
    std::vector<int> removedPerStage;  // what each stage removed, for tests and reports
  };

  DiamondTypes DiamondType() const override { return DiamondTypes::LoveBurstDiamond; }
  std::string Id() const override { return "LoveBurstDiamond"; }
  std::string EntityBlueprint() const override { return Id(); }
  std::string EntityDefinition() const override { return "diaLb"; }
  std::string EntityTypeId() const override { return Id(); }
  void OnCreated() override;
  // Registration, then the one-entry removal list.
  void OnLevelInitialized() override;
  void OnPostInit() override;
  void ProcessDiamondInternal(const std::shared_ptr<Entity>& item) override;

  engine::Coroutine DissolveEffect(std::shared_ptr<Entity> diamond, std::shared_ptr<Activation> activation);
  void DissolveDiamond(const std::shared_ptr<Entity>& diamond);
  engine::Coroutine DissolvePattern(IntVector2 origin, std::span<const IntVector2> pattern,
                                    std::shared_ptr<Activation> activation);

  const std::shared_ptr<Activation>& Latest() const { return _latest; }

  ~LoveBurstDiamondFeature() override { *_alive = false; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<Activation> _latest;
  std::vector<std::shared_ptr<Entity>> _dissolveDiamondList;
  std::shared_ptr<AssetProxy<LoveBurstDiamondParticleSystemView>> _particleSystemProxy;
  std::unique_ptr<DynamicAssetPool> _assetPoolParticleSystem;

  GemGroupController* gemGroupController = nullptr;
  BoostController* boostController = nullptr;
  GAME_INJECT(DiamondFeature<LoveBurstDiamond>, gemGroupController, boostController)
};

GAME_TYPE_NAME(LoveBurstDiamondFeature, "LoveBurstDiamondFeature")
