#pragma once
// The plain blockers of the Item layer: each only gives its cell's piece type, flags and
// hit points when the level is built; the board's hit rules do the rest.
//
//   StaticBlocker "s"             blocking, hit by neighbours, stands still
//   StrongStaticBlocker "S"       as static, and stops special pieces' effects
//   StrongTricklingBlocker "ß"    as strong static, but falls
//   SwappableTricklingBlocker "T" falls, swaps, keeps hits from the field below
//   Dirt "d"                      falls, keeps hits from the field below
//   Gold "g"                      falls, always one hit point
//   Granite "G"                   falls, hit only on its own cell
//
// Hit points: a number above 1 after the code, else 1. The codes are read on the Item
// layer only ("s" is also a spawner field, "d" and "g" covers).
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"

using BrushGroups = std::vector<std::shared_ptr<BrushGroup>>;
using ObjectiveList = std::vector<std::shared_ptr<Objective>>;

class StaticBlocker : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
  GAME_INJECT(Feature, levelEditorViewConfig)
};

class StrongStaticBlocker : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
  GAME_INJECT(Feature, levelEditorViewConfig)
};

class StrongTricklingBlocker : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
  GAME_INJECT(Feature, levelEditorViewConfig)
};

class SwappableTricklingBlocker : public Feature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
};

class Dirt : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;
  void OnInitItem(const std::shared_ptr<Entity>& e);
  // Joins the first "Gold" or "DirtWithItem" group when one is listed already.
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
  GAME_INJECT(Feature, levelEditorViewConfig)
};

class Gold : public Feature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
};

class Granite : public Feature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(BrushGroups& groups);
  void OnLevelEditorInitPossibleObjectives(ObjectiveList& list);
  static void Configure(Entity& e);
};

GAME_TYPE_NAME(StaticBlocker, "StaticBlocker")
GAME_TYPE_NAME(StrongStaticBlocker, "StrongStaticBlocker")
GAME_TYPE_NAME(StrongTricklingBlocker, "StrongTricklingBlocker")
GAME_TYPE_NAME(SwappableTricklingBlocker, "SwappableTricklingBlocker")
GAME_TYPE_NAME(Dirt, "Dirt")
GAME_TYPE_NAME(Gold, "Gold")
GAME_TYPE_NAME(Granite, "Granite")
