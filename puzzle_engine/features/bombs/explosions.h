#pragma once
// Blows up one board cell for the library's special pieces: the effect shows on the piece
// (at once or after a delay) and the piece's cell is hit a moment later. Both steps are
// delayed actions of the target, so a target that left the board meanwhile is not hit.
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/vector2.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"

class Explosions : public Controller {
 public:
  static constexpr const char* kExplosionBlueprint = "FX/fx_exlosion";
  static constexpr float kHitDelay = 0.4f;  // what every caller of the library passes

  BoardView* boardView = nullptr;
  HitEntity* hitEntity = nullptr;
  DelayedActionSystem* delayedAction = nullptr;
  std::shared_ptr<AssetProxy<engine::GameObject>> explosionBlueprint;

  Explosions();

  void Explode(const std::shared_ptr<Entity>& target, bool hitNeighbors = false, std::int32_t amount = 1,
               float showDelay = 0, float hitDelay = kHitDelay, const std::shared_ptr<Match>& match = nullptr);
  void Show(const std::shared_ptr<Entity>& entity);
  // The effect at a board point (one unit a cell) under the board's entity container.
  void Show(engine::Vector2 position);
  void Hit(const std::shared_ptr<Entity>& target, std::int32_t amount, bool hitNeighbors,
           const std::shared_ptr<Match>& match);

 private:
  GAME_INJECT(Controller, boardView, hitEntity, delayedAction)
};

GAME_TYPE_NAME(Explosions, "Explosions")
