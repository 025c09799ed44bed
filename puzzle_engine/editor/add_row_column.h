#pragma once
// The board feature that offers the add-row and add-column brushes to the level editor
// (a game subscribes it to Events::LevelEditorInitBrushes to offer them).
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/editor/add_row_or_column_brush.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"

class AddRowColumn : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;

  // Appends "Add Row/Column BrushGroup" with the Add Row Brush and the Add Column Brush.
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);

 private:
  GAME_INJECT(Feature, levelEditorViewConfig)
};

GAME_TYPE_NAME(AddRowColumn, "AddRowColumn")
