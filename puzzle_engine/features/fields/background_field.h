#pragma once
// Floor tiles with hit points ("b" and the count on the Field layer, "b2"): hits on the
// cell reach them through the pieces above unless one of those blocks hits, every hit
// point counts for the goal "BackgroundField", and they break when a hit finds none left.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"

class BackgroundField : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;
  Round* round = nullptr;

  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);

  // An unreadable or non-positive count gives 0 hit points.
  static void ConfigureEntity(Entity& e);

  GAME_INJECT(Feature, levelEditorViewConfig, round)
};

GAME_TYPE_NAME(BackgroundField, "BackgroundField")
