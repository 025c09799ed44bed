/*
 * Lays a board out without moving its view: the local position is read before the base class's
 * layout, put back after it, and only then is the event raised.
 */
#include "devtools/level_editor/level_editor_view_factory.h"

#include "engine/core/find_objects.h"
#include "puzzle_engine/events/events.h"

void LevelEditorViewFactory::CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>& grid) {
  if (!boardView) boardView = engine::FindObjectOfType<BoardView>();
  const engine::Vector3 kept = boardView ? boardView->transform().localPosition : engine::Vector3{};
  PresentationViewFactory::CreateBoardView(size, grid);
  if (boardView) boardView->transform().localPosition = kept;
  if (events) events->LevelEditorBoardViewCreated();
}
