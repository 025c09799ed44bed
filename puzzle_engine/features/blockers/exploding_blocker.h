#pragma once
// Exploding blockers ("e" + hit points, Item layer): every hit is passed on to the four
// neighbours 0.1 s later, and a hit from a match beside it hits its own cell once more.
// Two side by side hit each other back and forth until both are gone. They can be hit
// only from the level start, or 0.2 s after they arrive (a falling one cannot be hit).
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/hit_entity.h"

class ExplodingBlocker : public Feature {
 public:
  static constexpr float spreadDelay = 0.1f;
  static constexpr float doubleSpreadPreventionInteval = 1.0f;
  static constexpr float spawnHitDelay = 0.2f;
  static constexpr const char* kHitEffect = "FX/fx_ice_break";

  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  DelayedActionSystem* delayedAction = nullptr;
  Pool* pool = nullptr;
  std::shared_ptr<AssetProxy<engine::GameObject>> hitEffectBlueprint;

  void OnCreated() override;
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnEntityArrived(const std::shared_ptr<Entity>& e);
  void OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  // Hits each neighbour of the cell (right, up, left, down) that can take it.
  void Spread(IntVector2 cell);
  static void Configure(Entity& e);

 private:
  // An exploding blocker not hit for a second takes the hit at its item; else the cell's
  // highest piece when neighbours may hit it; else nothing.
  void HitCell(IntVector2 cell);
  void ShowHitEffect(const Entity& e);

  GAME_INJECT(Feature, grid, hitEntity, delayedAction, pool)
};

GAME_TYPE_NAME(ExplodingBlocker, "ExplodingBlocker")
