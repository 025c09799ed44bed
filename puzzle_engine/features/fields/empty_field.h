#pragma once
// Holes ("x" on the Field layer): nothing stands, falls or flows there and hits do not
// reach them. In the editor a hole shows the view configuration's hole picture, and
// painting one clears the cell's item and cover.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/views/view_factory.h"

class EmptyField : public Feature {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  BoardView* boardView = nullptr;
  ViewFactory* viewFactory = nullptr;
  Pool* pool = nullptr;
  Grid* grid = nullptr;

  void OnInitField(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& e);
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);

  static void ConfigureEntity(Entity& e);

  GAME_INJECT(Feature, levelEditorViewConfig, boardView, viewFactory, pool, grid)
};

GAME_TYPE_NAME(EmptyField, "EmptyField")
