#pragma once
// The editor's board presentation: its view factory keeps the board view where the scene
// put it when a level is laid out (the screen-ratio adapter places it) and tells the
// features a board view was made; its board view keeps two more rows than the grid has,
// so that the brushes' rows above the board stay in sight.
#include <cstdint>
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/presentation_view_factory.h"

class LevelEditorViewFactory : public PresentationViewFactory {
 public:
  void CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>& grid) override;
};

class LevelEditorBoardView : public engine::Copyable<LevelEditorBoardView, BoardView> {
 public:
  std::int32_t RequiredHeight() const override { return grid ? grid->size.y + 2 : 0; }
};

GAME_TYPE_NAME(LevelEditorViewFactory, "LevelEditorViewFactory")
GAME_TYPE_NAME(LevelEditorBoardView, "LevelEditorBoardView")
