#pragma once
// The covers beside the boxes, each on the Cover layer and locking the item under it:
//
//   ColorBox "B" + colour  a box that only a match of its colour or a bomb breaks (a hit
//                          without a match always may); goal "ColorBox" of any colour
//   DirtWithItem "d"       a one-point box over an item, counted as "Dirt"
//   Chain "c" + points     the item still matches; hit only on its own cell; released at
//                          once, not as an arrival; no number: breaks on its first hit
//   Ice "i"                travels with its item (the item's synced entity); released at
//                          once; locks at once when painted over an item
//
// The release of the box-like ones (colour box, dirt) waits 0.4 s and hands the item to
// the arrivals, as for boxes (box.h); multi-tile blockers are in multi_tile_blocker.h.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/hit_entity.h"

class ColorBox : public Feature {
 public:
  Pool* pool = nullptr;
  Grid* grid = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;
  HitEntity* hitEntity = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;

  void OnInitCover(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  // False only for a colour box hit with a match whose active piece has another colour
  // and is no bomb.
  bool OnCanBeDestroyed(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  GAME_INJECT(Feature, pool, grid, arrivingSystem, hitEntity, levelEditorViewConfig)
};

class DirtWithItem : public Feature {
 public:
  Pool* pool = nullptr;
  Grid* grid = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;

  void OnInitCover(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);

  GAME_INJECT(Feature, pool, grid, arrivingSystem)
};

class Chain : public Feature {
 public:
  Pool* pool = nullptr;
  Grid* grid = nullptr;

  void OnInitCover(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  GAME_INJECT(Feature, pool, grid)
};

class Ice : public Feature {
 public:
  Pool* pool = nullptr;
  Grid* grid = nullptr;
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;

  void OnInitCover(const std::shared_ptr<Entity>& e);
  void OnLevelInitialized();
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  // An item that carries ice takes the ice's cell along when it lands, so hits on its
  // new cell meet the ice first.
  void OnEntityArrived(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);

  // Locks the item and makes the ice its synced entity.
  static void InitIce(Entity& ice, Entity& item);

  GAME_INJECT(Feature, pool, grid, levelEditorViewConfig)
};

GAME_TYPE_NAME(ColorBox, "ColorBox")
GAME_TYPE_NAME(DirtWithItem, "DirtWithItem")
GAME_TYPE_NAME(Chain, "Chain")
GAME_TYPE_NAME(Ice, "Ice")
