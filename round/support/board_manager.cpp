/*
 * Rewrites the gem rows in place and leaves the top row of the grid alone. A reset first empties
 * the move system's set and only then settles the cells one by one, so an entity whose move ends
 * here is not still listed there as moving. A template changes colours only, then refreshes the
 * view of each entity it recoloured.
 */
#include "round/support/board_manager.h"

#include <string>

#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

bool IsMoving(const Entity& entity) { return entity.move.active || entity.move.isWaiting; }

// Position and target must both name the cell, and active and isWaiting must both drop, or
// IsMoving would still report the entity.
void Snap(Entity& entity, IntVector2 cell) {
  entity.position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  entity.move.target = cell;
  entity.move.active = false;
  entity.move.isWaiting = false;
  entity.move.approaching = false;
}

void ShowView(const std::shared_ptr<Entity>& entity) {
  if (entity->view) entity->view->Show();
}

}  // namespace

void BoardManager::ResetBoard(Grid& grid, InitLevel& levelInitialiser, MoveSystem& moveSystem,
                              ViewFactory& viewFactory) {
  if (moveSystem.HasMovingEntities()) moveSystem.movingEntities->Clear();
  for (int y = 0; y < grid.size.y - 1; ++y)
    for (int x = 0; x < grid.size.x; ++x) {
      std::shared_ptr<Entity> entity = grid.GetItem(x, y);
      if (!entity) {
        // The upper bound is exclusive, so the definitions run from o1 to o5.
        const int color = engine::Random::Shared().Range(1, 6);
        entity = levelInitialiser.CreateEntity(Layer::Item, x, y, "o" + std::to_string(color));
        if (!entity) continue;
        viewFactory.Create(entity);
        grid.SetItem(x, y, entity);
      } else if (IsMoving(*entity)) {
        Snap(*entity, IntVector2(x, y));
        viewFactory.Create(entity);
        ShowView(entity);
      }
      viewFactory.Create(entity);
    }
}

void BoardManager::AssignTemplateToBoard(const std::vector<std::vector<int>>& template_, Grid& grid) {
  const int topRow = grid.size.y - 2;
  for (int y = 0; y <= topRow; ++y)
    for (int x = 0; x < grid.size.x; ++x) {
      const auto& entity = grid.GetItem(x, y);
      if (!entity) continue;
      // Template rows count down from the top: with size.y 9, topRow is 7, so y 7 reads row 0 and
      // y 0 reads row 7.
      const auto row = static_cast<std::size_t>(topRow - y);
      if (row >= template_.size() || static_cast<std::size_t>(x) >= template_[row].size())
        throw engine::IndexOutOfRangeException("The colour template is smaller than the board.");
      entity->color = static_cast<EntityColor>(template_[row][static_cast<std::size_t>(x)]);
      if (!entity->view) continue;
      entity->view->UpdateView();
      if (auto* presented = dynamic_cast<BoardEntityView*>(entity->view.Get())) presented->UpdateSprite();
      entity->view->Show();
    }
}
