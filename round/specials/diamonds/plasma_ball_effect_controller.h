#pragma once
// The plasma ball's burst, shared by the plasma and gold diamonds: three rings around the
// diamond (the diamond, then the gems at distance 1 and 2) hit one after another while the
// ball grows; a gem of a boosted group fires its boost instead, and a boost that takes over
// the board ends the hits (and the ball) at once. At the ball's explosion the board shakes
// and every entity of the rings is reported and scored (none scored without a calculator).
// Each activation keeps its own list, so overlapping bursts never mix their counts.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "round/score/score_system.h"
#include "round/specials/boosts/boost_controller.h"
#include "round/specials/diamonds/diamond_effect_views.h"

class PlasmaBallEffectController : public Controller {
 public:
  static constexpr float ShakeDuration = 0.4f;
  static constexpr float DefaultDurationUntilExplosion = 0.3f;  // the ball's own, without a ball view
  static constexpr const char* PlasmaBallBlueprintKey = "PlasmaBallEffect";

  // One burst's entities.
  struct Activation {
    std::vector<std::shared_ptr<Entity>> dissolvedEntities;
  };

  void OnCreated() override;

  engine::Coroutine ExecuteAsync(std::shared_ptr<Entity> item, int impactSize,
                                 std::shared_ptr<IScoreCalculator> scoreCalculator);
  engine::Coroutine SpawnPlasmaBall(std::shared_ptr<Entity> item, engine::Ref<PlasmaBallEffectView> plasmaBall,
                                    int impactSize);
  engine::Coroutine DestroyGemsByPattern(float steppingDuration, std::shared_ptr<Entity> diamond,
                                         engine::Ref<PlasmaBallEffectView> plasmaBall,
                                         std::shared_ptr<Activation> activation);
  // The count of the latest burst.
  int DissolvedGemCount() const { return _latest ? static_cast<int>(_latest->dissolvedEntities.size()) : 0; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<Activation> _latest;
  std::shared_ptr<AssetProxy<PlasmaBallEffectView>> _plasmaBallFx;

 public:
  ~PlasmaBallEffectController() override { *_alive = false; }

 private:
  ScoreSystem* scoreSystem = nullptr;
  Grid* grid = nullptr;
  BoardView* boardView = nullptr;
  Events* events = nullptr;
  HitEntity* hitEntity = nullptr;
  BoostController* boostController = nullptr;
  GAME_INJECT(Controller, scoreSystem, grid, boardView, events, hitEntity, boostController)
};

GAME_TYPE_NAME(PlasmaBallEffectController, "PlasmaBallEffectController")
