/*
 * Holds the shared work of the level editor's brushes. A brush's Paint runs its components, which
 * change entities in the pool; UpdateGridAndView then rebuilds the grid from the result and
 * adjusts its size around the painted cells. Both classes fetch their board services through
 * Inject, so a method that uses them needs that call to have come first.
 */
#include "puzzle_engine/editor/a_brush.h"

#include <algorithm>

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/cell_text.h"
#include "puzzle_engine/level/level.h"

void BrushBoard::Inject() {
  if (!grid) grid = Injector::Get<Grid>();
  if (!pool) pool = Injector::Get<Pool>();
  if (!events) events = Injector::Get<Events>();
  if (!round) round = Injector::Get<Round>();
  if (!viewFactory) viewFactory = Injector::Get<ViewFactory>();
  // Asks Has first because the creator may not be registered yet; while it is missing, later calls
  // try again.
  if (!initLevel && Injector::Has<ICellEntityCreator>()) initLevel = Injector::Get<ICellEntityCreator>();
}

ABrushComponent::ABrushComponent(std::int32_t l, bool isSpawnable)
    : layer(l), layerIdForFadeSortingLayers(l), spawnable(isSpawnable) {}

std::vector<std::shared_ptr<Entity>> ABrushComponent::GetEntities(IntVector2 cell) {
  board.Inject();
  std::vector<std::shared_ptr<Entity>> found;
  // Walks the pool rather than the grid's slots, so the answer does not depend on when the grid
  // was last rebuilt.
  for (const auto& e : *board.pool)
    if (e && e->layer == GetLayer() && e->gridPosition() == cell) found.push_back(e);
  return found;
}

bool ABrushComponent::IsSameEntity(IntVector2 cell, const std::string& text) {
  for (const auto& e : GetEntities(cell))
    if (!MatchesDefinition(*e, text)) return false;
  return true;
}

bool ABrushComponent::MatchesDefinition(const Entity& entity, const std::string& text) {
  const std::string definition = CellText::Definition(text);
  const std::string configuration = CellText::Configuration(text);
  if (entity.definition != definition) return false;
  // The leniency goes one way: an entity without configuration matches "0", but one holding "0"
  // does not match a text without configuration.
  return entity.configuration == configuration || (entity.configuration.empty() && configuration == "0");
}

void ABrushComponent::ReplaceEntity(IntVector2 cell, const std::optional<std::string>& text) {
  // This list shares ownership of the removed entities, so they can still be handed to the event
  // after the pool has dropped them.
  const auto old = GetEntities(cell);
  for (const auto& e : old) {
    board.pool->DestroyEntity(e);
    if (e->view) {
      engine::Object::Destroy(&e->view->gameObject());
      e->view = {};
    }
  }
  std::shared_ptr<Entity> created;
  if (text && board.initLevel) {
    created = board.initLevel->CreateEntity(GetLayer(), cell.x, cell.y, *text);
    if (created && board.viewFactory) board.viewFactory->Create(created);
  }
  // Raised last so that listeners get the old entity together with its replacement, which is null
  // after a plain removal. A cell that was empty raises nothing.
  for (const auto& e : old) board.events->LevelEditorEntityReplaced(e, created);
}

ABrush::ABrush(std::string brushName, SpritePtr brushSprite) : name(std::move(brushName)), sprite(std::move(brushSprite)) {}

void ABrush::AddBrushComponents(std::vector<std::shared_ptr<ABrushComponent>> components) {
  for (auto& c : components) brushComponents.push_back(std::move(c));
}

bool ABrush::Paint(IntVector2 cell) {
  bool painted = false;
  for (const auto& component : brushComponents)
    if (component && component->Paint(cell)) painted = true;  // never stops early
  return painted;
}

void ABrush::UpdateGridAndView(const std::vector<IntVector2>& paintedCells, bool deleteEmptyRowsAndColumns) {
  board.Inject();
  // Has to run before the loop, because shrinking reads the grid's slots and they must reflect the
  // new paint.
  board.grid->Update();
  bool changed = false;
  for (const IntVector2 cell : paintedCells) {
    changed |= ExtendGridIfNecessary(cell);
    if (deleteEmptyRowsAndColumns) changed |= ShrinkGridIfNecessary(cell);
  }
  if (changed && board.viewFactory) board.viewFactory->CreateBoardView(board.grid->size, board.grid);
}

bool ABrush::ExtendGridIfNecessary(IntVector2 cell) {
  Grid& grid = *board.grid;
  if (grid.IsValidPosition(cell)) return false;
  bool occupied = false;
  // A cell outside the grid has no slot to read, so the pool is searched instead.
  for (const auto& e : *board.pool)
    if (e && e->gridPosition() == cell) occupied = true;
  if (!occupied || !board.round || !board.round->currentLevel) return false;
  Level& level = *board.round->currentLevel;
  // Each side grows only as far as needed: a 5 by 4 level with an entity at (6, 2) becomes 7 by 4.
  level.width = std::max(level.width, cell.x + 1);
  level.height = std::max(level.height, cell.y + 1);
  grid.Initialize({level.width, level.height});
  return true;
}

bool ABrush::ShrinkGridIfNecessary(IntVector2 cell) {
  Grid& grid = *board.grid;
  const auto emptyAt = [&grid](IntVector2 p) {
    for (Layer l : {Layer::Field, Layer::Item, Layer::Cover})
      if (grid.GetEntity(l, p)) return false;
    return true;
  };
  // A column or row is a candidate only if the cell lies within the grid on that axis; the first
  // occupied slot ends its scan.
  bool removeColumn = cell.x >= 0 && cell.x < grid.size.x;
  for (std::int32_t y = 0; removeColumn && y < grid.size.y; ++y) removeColumn = emptyAt({cell.x, y});
  bool removeRow = cell.y >= 0 && cell.y < grid.size.y;
  for (std::int32_t x = 0; removeRow && x < grid.size.x; ++x) removeRow = emptyAt({x, cell.y});
  if (!removeColumn && !removeRow) return false;
  // Closes the gap: with column 2 removed, a target at x 4 moves to 3 and one at x 1 stays. This
  // happens before the grid is made smaller below.
  if (removeColumn)
    for (const auto& e : *board.pool)
      if (e && e->move.target.x > cell.x) UpdateEntityPosition(e, {e->move.target.x - 1, e->move.target.y});
  if (removeRow)
    for (const auto& e : *board.pool)
      if (e && e->move.target.y > cell.y) UpdateEntityPosition(e, {e->move.target.x, e->move.target.y - 1});
  grid.Initialize({grid.size.x - (removeColumn ? 1 : 0), grid.size.y - (removeRow ? 1 : 0)});
  return true;
}

// Target and position change together, leaving no distance to travel; the view is refreshed once
// both are in place.
void ABrush::UpdateEntityPosition(const std::shared_ptr<Entity>& entity, IntVector2 cell) {
  entity->move.target = cell;
  entity->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  if (entity->view) entity->view->UpdateView();
}
