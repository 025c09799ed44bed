#pragma once
// The meteor, shared by the magic and triple fire diamonds: a meteor falls down the
// diamond's column hitting every item but other diamonds (side meteors down the
// neighbouring columns for the triple fire diamond), the board shakes, an explosion plays
// at the column's foot and a sweep runs outward along the bottom row until a swept gem
// fires a boost that takes over the board. Everything hit is scored with the caller's
// calculator and reported under the magic kind. Each activation keeps its own list,
// calculator and blueprints.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "round/score/score_system.h"
#include "round/specials/boosts/boost_controller.h"

class MagicDiamondEffectController : public Controller {
 public:
  static constexpr float MeteorFallDuration = 0.4f;
  static constexpr float MeteorSweepDuration = 0.8f;
  static constexpr float MeteorTurnDuration = 0.05f;
  static constexpr float ShakeDuration = 0.4f;
  static constexpr const char* MissingExplosionViewMessage = "QMExplosion is missing a component of type QMExplosionView!";

  using Proxy = std::shared_ptr<AssetProxy<engine::GameObject>>;
  // One meteor effect: what it was started with and what it hit.
  struct Activation {
    std::shared_ptr<IScoreCalculator> calculator;
    Proxy meteorVertical;
    Proxy explosion;
    std::vector<std::shared_ptr<Entity>> dissolvedEntities;
  };

  engine::Coroutine ExecuteAsync(DiamondTypes diamondType, std::shared_ptr<Entity> diamond,
                                 std::shared_ptr<IScoreCalculator> calculator, Proxy meteorVertical, Proxy explosion);
  engine::Coroutine StartVerticalMeteor(std::shared_ptr<Entity> diamond, std::vector<std::shared_ptr<Entity>> items,
                                        engine::Vector3 startPos, engine::Vector3 endPos, float durationPerStep,
                                        bool displayFire, std::shared_ptr<Activation> activation);
  engine::Coroutine StartHorizontalMeteors(std::shared_ptr<Entity> diamond, engine::Vector3 startPos, float duration,
                                           std::shared_ptr<Activation> activation);
  // The explosion under the board view at the board point; MissingComponentException for a
  // blueprint without its view.
  engine::Ref<engine::GameObject> StartExplosionAtMeteorEnd(engine::Vector3 endPos, const Activation& activation);
  // Fires the gem's boost, or hits its cell; true when a boost that takes over the board fired.
  bool HitGem(const std::shared_ptr<Entity>& gem);
  bool DissolveItem(IntVector2 position, Activation& activation);

  // The y, in board coordinates, of the point half a screen above the main camera's top.
  float MeteorTop() const;
  // The count of the latest effect.
  int DissolvedGemCount() const { return _latest ? static_cast<int>(_latest->dissolvedEntities.size()) : 0; }

  ~MagicDiamondEffectController() override { *_alive = false; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<Activation> _latest;

  Events* events = nullptr;
  Grid* grid = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  BoardView* boardView = nullptr;
  HitEntity* hitEntity = nullptr;
  BoostController* boostController = nullptr;
  GAME_INJECT(Controller, events, grid, scoreSystem, boardView, hitEntity, boostController)
};

GAME_TYPE_NAME(MagicDiamondEffectController, "MagicDiamondEffectController")
