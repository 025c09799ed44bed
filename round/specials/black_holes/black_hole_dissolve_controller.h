#pragma once
// One black hole: every gem of the tapped gem's colour (spawner row included) leaves the
// board at once while flying copies, each on a lightning line, are sucked into a hole
// that opens on the tapped gem; the gems score together when the last copy has arrived.
// Trickling stops meanwhile (taps go on). Each activation keeps its own gems and views,
// so holes that overlap never mix them.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/effects/effect_views.h"
#include "round/gems/gem_group_controller.h"
#include "round/score/score_system.h"
#include "round/specials/black_holes/black_hole_views.h"
#include "round/specials/boosts/board_routines.h"
#include "round/specials/boosts/boost_system.h"

class BlackHoleBoostDissolveController : public Controller {
 public:
  static constexpr float DurationFactor = 0.6666667f;  // 0.4 / 0.6: the hole's steps add up to 0.4 s
  // The longest the flying copies may take before the hole scores without them.
  static constexpr float AnimationTimeLimit = 5.f;
  static constexpr const char* EntityViewBlueprint = "BlackHoleBoostTriggerEffectEntity";
  static constexpr const char* HoleViewBlueprint = "BlackHoleBoostTriggerHoleEffect";
  static constexpr const char* FlashViewBlueprint = "BlackHoleBoostTriggerEffectFlashView";

  // One activation's lists.
  struct Hole {
    std::vector<std::shared_ptr<Entity>> AffectedGemsList;
    std::vector<engine::Ref<BlackHoleBoostTriggerEffectGemView>> AnimatedGemEffectsViews;
  };

  void OnCreated() override;
  // One hole on the item (the group is not used); nothing without the item or its view.
  virtual engine::Coroutine Execute(std::shared_ptr<Entity> item, std::shared_ptr<GemGroup> group,
                                    std::shared_ptr<IScoreCalculator> calculator);

  // The lists of the latest hole (none before the first).
  const Hole* Current() const { return _current.get(); }
  int HolesRunning() const { return _running; }

 protected:
  engine::Coroutine OneHole(std::shared_ptr<Entity> item, std::shared_ptr<IScoreCalculator> calculator);
  void CreateAndRunAllEffectGems(Hole& hole, const std::shared_ptr<Entity>& item,
                                 const engine::Ref<BlackHoleBoostTriggerEffectGemView>& centre);
  engine::Ref<BlackHoleBoostTriggerEffectGemView> CreateBlackHoleGemEffectItem(const std::shared_ptr<Entity>& gem);
  engine::Coroutine AnimateGemEffectAndLightningForGem(std::shared_ptr<Hole> hole,
                                                       engine::Ref<BlackHoleBoostTriggerEffectGemView> view,
                                                       engine::Ref<engine::GameObject> centre);
  engine::Ref<LineObjectConnector> AddLightningEffect(const engine::Ref<engine::GameObject>& origin,
                                                      const engine::Ref<engine::GameObject>& target);
  static bool AllGemAnimationsAreFinished(const Hole& hole);
  bool HasViews() const;
  void EnsurePools();

  std::shared_ptr<AssetProxy<BlackHoleBoostTriggerEffectGemView>> TriggerEffectEntityViewBlueprint;
  std::shared_ptr<AssetProxy<engine::GameObject>> TriggerEffectHoleViewBlueprint;
  std::shared_ptr<AssetProxy<LineObjectConnector>> TriggerEffectFlashViewBlueprint;
  std::unique_ptr<DynamicAssetPool> _holePool;
  std::unique_ptr<DynamicAssetPool> _flashPool;
  std::unique_ptr<DynamicAssetPool> _gemEffectPool;
  std::shared_ptr<Hole> _current;
  int _running = 0;
  BoardRoutines _routines;  // the flights, stopped with the board

  BoostSystem* boostSystem = nullptr;
  GemGroupController* gemGroupController = nullptr;
  Grid* grid = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  QuillowmereFlow* quillowmereFlow = nullptr;
  BoardView* boardView = nullptr;
  Events* events = nullptr;
  GAME_INJECT(Controller, boostSystem, gemGroupController, grid, scoreSystem, quillowmereFlow, boardView, events)
};

// The hole followed by a burst over the 25 cells within three steps of the tapped cell
// and a flat bonus.
class SuperNovaBlackHoleBoostDissolveController : public BlackHoleBoostDissolveController {
 public:
  static constexpr const char* SuperNovaBlueprint = "SuperNovaEffect";
  static const IntVector2 superNovaOffset[25];

  engine::Coroutine Execute(std::shared_ptr<Entity> item, std::shared_ptr<GemGroup> group,
                            std::shared_ptr<IScoreCalculator> calculator) override;
  void OnCreated() override;

 private:
  engine::Coroutine PlayView(engine::Ref<SuperNovaBlackHoleBoostTriggerEffectView> view);
  std::shared_ptr<AssetProxy<SuperNovaBlackHoleBoostTriggerEffectView>> _superNovaBlueprint;
  std::unique_ptr<DynamicAssetPool> _superNovaPool;
  EntitySet _burst;
};

GAME_TYPE_NAME(BlackHoleBoostDissolveController, "BlackHoleBoostDissolveController")
GAME_TYPE_NAME(SuperNovaBlackHoleBoostDissolveController, "SuperNovaBlackHoleBoostDissolveController")
