/*
 * Lets growing blockers spread by one piece after a move in which none of them was destroyed. The
 * level start counts them, and later destructions and growths adjust that count. Two flags carry
 * the state of the move: OnMoveMade arms growth, OnEntityDestroyed holds it back, and
 * OnEntitiesSettled reads both. When growth is due, FindTarget picks a gem,
 * CreateNewGrowingBlocker replaces it and UpdateObjective adjusts the goal.
 */
#include "puzzle_engine/features/blockers/growing_static_blocker.h"

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<GrowingStaticBlocker>(), true);

bool IsGrowing(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::GrowingStaticBlocker; }
}  // namespace

void GrowingStaticBlocker::Configure(Entity& e) {
  e.type = EntityType::GrowingStaticBlocker;
  e.layer = Layer::Item;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.hittableByNeighbors = true;
  e.trickling = false;
}

void GrowingStaticBlocker::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::GrowingStaticBlocker) Configure(*e);
}

void GrowingStaticBlocker::OnLevelInitialized() {
  currentAmount = 0;
  madeMove = false;
  hitGrowingBlocker = false;
  if (!grid) return;
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y)
      if (IsGrowing(grid->GetItem(x, y))) ++currentAmount;
}

// Other types are ignored, so a gem destroyed to make room neither holds back growth nor lowers
// the count.
void GrowingStaticBlocker::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (!IsGrowing(e)) return;
  hitGrowingBlocker = true;
  --currentAmount;
}

// Clearing the hit flag here means that only losses after the latest move count, so a move must be
// reported before the destructions it causes.
void GrowingStaticBlocker::OnMoveMade() {
  madeMove = true;
  hitGrowingBlocker = false;
}

void GrowingStaticBlocker::OnEntitiesSettled() {
  // After a loss madeMove stays set, but the hit flag holds growth back at each later settling
  // until a new move or level clears it.
  if (hitGrowingBlocker || !madeMove || !round || !round->playing || currentAmount <= 0) return;
  const auto gem = FindTarget();
  if (!gem) return;  // the flags stay: the next settling tries again
  CreateNewGrowingBlocker(gem);
  UpdateObjective();
  // Using up the move limits growth to one blocker per move, however often the board settles
  // afterwards.
  madeMove = false;
  hitGrowingBlocker = false;
}

bool GrowingStaticBlocker::HasGrowingBlockerNeighbour(const std::shared_ptr<Entity>& e) const {
  if (!e || !grid) return false;
  const IntVector2 cell = e->gridPosition();
  for (IntVector2 offset : neighbours) {
    // The bounds test has to come first: from cell (0, 0) the offset (0, -1) leads to (0, -1), off
    // the board.
    const IntVector2 next(cell.x + offset.x, cell.y + offset.y);
    if (grid->IsValidPosition(next) && IsGrowing(grid->GetItem(next))) return true;
  }
  return false;
}

std::shared_ptr<Entity> GrowingStaticBlocker::FindTarget() {
  if (!targets) return nullptr;
  targets->pool = pool;
  targets->Set([this](const std::shared_ptr<Entity>& e) {
    return EntityExtensions::IsGem(e) && e->canInteract() && HasGrowingBlockerNeighbour(e);
  });
  return targets->Random();
}

void GrowingStaticBlocker::CreateNewGrowingBlocker(const std::shared_ptr<Entity>& gem) {
  if (!gem || !pool || !grid) return;
  // Cell and position are read before the gem is destroyed, because the new blocker takes over
  // both.
  const IntVector2 cell = gem->gridPosition();
  const engine::Vector2 position = gem->position;
  pool->DestroyEntity(gem);
  if (EntityView* view = gem->view.Get()) view->DestroyView();
  auto blocker = pool->CreateEntity(true);
  blocker->layer = Layer::Item;
  // The definition must be set before InitItem, since OnInitItem recognises the blocker by it and
  // only then configures its type and hit points.
  blocker->definition = EntityType::Definitions::GrowingStaticBlocker;
  blocker->position = position;
  blocker->move.target = cell;
  if (events) events->InitItem(blocker);
  grid->SetItem(cell, blocker);
  if (viewFactory) viewFactory->Create(blocker);
  ++currentAmount;
}

void GrowingStaticBlocker::UpdateObjective() {
  if (!round) return;
  for (const auto& objective : round->objectiveProgress)
    if (objective && objective->type == EntityType::GrowingStaticBlocker) {
      // Only the first matching goal is looked at. An automatic target of 4 becomes 5 after one
      // growth; a fixed target stays as it is.
      if (objective->autoAmount) ++objective->targetAmount;
      return;
    }
}

void GrowingStaticBlocker::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, EntityType::GrowingStaticBlocker,
                                                EntityType::Definitions::GrowingStaticBlocker, FilterRules{});
}

void GrowingStaticBlocker::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::GrowingStaticBlocker);
}
