#pragma once
// Water ("w", Field layer) and its outlets ("W", Item layer). When the level's assets are
// loaded, water spreads from every water field: each free neighbour cell (no field, and
// nothing there that keeps water out) gets a new water field, and every outlet it
// reaches is filled once (hit to 0, counted for "WaterOutlet", left on the board); 0.2 s
// later water spreads on from there. A removed piece that kept water out lets the
// neighbouring water in.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"

class Water : public Feature {
 public:
  static constexpr float delay = 0.2f;

  Grid* grid = nullptr;
  ViewFactory* viewFactory = nullptr;
  Pool* pool = nullptr;
  HitEntity* hitEntity = nullptr;
  LevelEditor* levelEditor = nullptr;
  Events* events = nullptr;

  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnAssetsLoaded();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  // Floods the four neighbours (right, up, left, down) of the cell.
  void Spread(IntVector2 cell);
  bool IsFree(IntVector2 cell) const;
  // A new water field at the cell, filed in the grid at once.
  std::shared_ptr<Entity> Create(IntVector2 cell);

  static void ConfigureWater(Entity& e);
  static void ConfigureOutlet(Entity& e);

  GAME_INJECT(Feature, grid, viewFactory, pool, hitEntity, levelEditor, events)
};

GAME_TYPE_NAME(Water, "Water")
