#pragma once
// "#" + colour on the Item layer: a coloured piece that matches like a gem (made from a
// block match in place of the match's active piece). When it is removed, its picture flies
// to a piece a random open objective needs (the topmost climbing gems for that goal; else a
// random gem, with a warning) and removes it 1.7 s later.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_list.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/bombs/explosions.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"

enum class TriggerType : int;

class SwappableObjectiveRemover : public Feature {
 public:
  static constexpr const char* kFlierBlueprint = "FX/FlyingSwappableObjectiveRemover";
  static constexpr const char* kExplosionBlueprint = "FX/fx_SwOR_explosion";
  static constexpr const char* kIdleAnimation = "swappableobjectiveremover_idle";
  static constexpr const char* kFallbackWarning = "Could not find an objective, aiming at random gem";
  static constexpr float kFlightDelay = 0.3f;
  static constexpr float kFlightTime = 0.7f;
  static constexpr float kRemovalDelay = 1.7f;

  Pool* pool = nullptr;
  Round* round = nullptr;
  Explosions* explosions = nullptr;
  HitEntity* hitEntity = nullptr;
  ViewFactory* viewFactory = nullptr;
  Sounds* sounds = nullptr;
  DelayedActionSystem* delayedAction = nullptr;
  Grid* grid = nullptr;
  Events* events = nullptr;

  std::shared_ptr<EntityList> targets = std::make_shared<EntityList>();
  // Climbing gems chosen as targets whose removal is still pending.
  std::vector<std::shared_ptr<Entity>> noneInteractablesTargets;
  std::shared_ptr<AssetProxy<engine::GameObject>> flyingSwappableObjectiveRemoverBlueprint;
  std::shared_ptr<AssetProxy<engine::GameObject>> explosion;

  SwappableObjectiveRemover();

  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  bool OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnEntityViewCreated(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);

  // The piece that takes the active piece's cell when that piece is removed.
  std::shared_ptr<Entity> Create(const std::shared_ptr<Entity>& activePiece);
  static void ConfigureEntity(Entity& e, std::int32_t color);
  void RemoveObjective(const std::shared_ptr<Entity>& subject, bool hitSubject,
                       std::function<void(const std::shared_ptr<Entity>&)> onHitTarget);
  // The entities of the last selection.
  const std::vector<std::shared_ptr<Entity>>& Targets() const { return targets->items; }

  std::shared_ptr<Entity> FindTarget(const std::shared_ptr<Entity>& subject);
  std::shared_ptr<Objective> SearchObjective();
  bool HasObjectiveItemsOnGrid(const Objective& objective) const;
  std::shared_ptr<Entity> SetObjectiveRandomTarget(const Objective& objective, std::int32_t amount);
  std::shared_ptr<Entity> GetRandomHighestClimbingGem() const;

 private:
  bool Pending(const std::shared_ptr<Entity>& e) const;
  GAME_INJECT(Feature, pool, round, explosions, hitEntity, viewFactory, sounds, delayedAction, grid, events)
};

namespace EntitySwappableObjectiveRemoverExtensions {
inline bool IsSwappableObjectiveRemover(const std::shared_ptr<Entity>& e) {
  return e && e->type == "SwappableObjectiveRemover";
}
}  // namespace EntitySwappableObjectiveRemoverExtensions

GAME_TYPE_NAME(SwappableObjectiveRemover, "SwappableObjectiveRemover")
