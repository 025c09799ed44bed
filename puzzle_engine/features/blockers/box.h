#pragma once
// Boxes on the Cover layer: "b" Box, "g" GoldBox, "p" TransparentBox (hit points: a
// number above 1, else 1). A box stops hits on its cell, is hit by matches beside it and
// locks its item (no falling, tapping, matching or spawning there); 0.4 s after the box
// is removed the item gets its flags back and is looked at again as an arrival. Gold
// boxes count for "GoldBox"; transparent boxes (whose item shows through) for "Box".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/systems/arriving_system.h"

class Box : public Feature {
 public:
  Pool* pool = nullptr;
  Grid* grid = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;

  virtual void OnInitCover(const std::shared_ptr<Entity>& e);
  virtual void OnLevelInitialized();
  virtual void OnEntityDestroyed(const std::shared_ptr<Entity>& e);
  virtual void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups);
  virtual void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list);

  // The cover flags and hit points of a box-like cover.
  static void Init(Entity& e);
  // Locks the item under the cover, if any.
  static void LevelInitialized(Entity& cover, const Grid& grid);
  // The delayed release of the item on the cover's cell.
  static void EntityDestroyed(const Entity& cover, const Grid& grid, ArrivingSystem* arrivingSystem);
  // The box's locked flags, from source onto target.
  static void CopyComponents(const Entity& source, Entity& target);

 protected:
  // Every box-like feature reads the same way; these name its own piece.
  void InitAs(const std::shared_ptr<Entity>& e, const char* definition, const char* type);
  void LockAllOf(const char* type);
  void ReleaseIf(const std::shared_ptr<Entity>& e, const char* type);
  void BrushesOf(std::vector<std::shared_ptr<BrushGroup>>& groups, const char* type, const char* definition);

  GAME_INJECT(Feature, pool, grid, arrivingSystem)
};

class GoldBox : public Box {
 public:
  void OnInitCover(const std::shared_ptr<Entity>& e) override;
  void OnLevelInitialized() override;
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e) override;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) override;
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) override;
};

class TransparentBox : public Box {
 public:
  void OnInitCover(const std::shared_ptr<Entity>& e) override;
  void OnLevelInitialized() override;
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e) override;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) override;
};

GAME_TYPE_NAME(Box, "Box")
GAME_TYPE_NAME(GoldBox, "GoldBox")
GAME_TYPE_NAME(TransparentBox, "TransparentBox")
