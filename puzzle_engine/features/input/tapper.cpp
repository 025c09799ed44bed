/*
 * Turns a touch that has just begun into hits on a whole colour group. OnProcessInput finds the
 * touched item, CollectItemsOfColor fills the shared set by recursion, and a large enough group is
 * hit piece by piece. The set must be empty before a fill, as items already in it stop the walk.
 */
#include "puzzle_engine/features/input/tapper.h"

#include <vector>

#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/features/input/board_point.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Tapper>(), true);
}  // namespace

void Tapper::OnProcessInput() {
  if (!round || !round->playing || round->isPaused || !grid) return;
  for (const TouchItem& touch : TouchInput::touches) {
    if (touch.phase != engine::TouchPhase::Began) continue;
    const auto item = grid->GetItem(BoardPointOfTouch(boardView, touch.position));
    // These checks are for the tapped piece; the others join the group by colour alone.
    if (!item || !item->canInteract() || item->move.active) continue;
    group.clear();
    CollectItemsOfColor(item->gridPosition(), item->color, group);
    if (group.size() < 3) continue;
    // A copy: hits may change the board, not the walk.
    const std::vector<std::shared_ptr<Entity>> pieces(group.begin(), group.end());
    for (const auto& piece : pieces) hitEntity->HitPositionAndNeighbors(piece, 1);
    if (sounds) sounds->PlayTapSound(tapCount);
    // Counted after the sound, so the first group of a level plays 0; groups under three don't
    // count.
    ++tapCount;
  }
}

void Tapper::CollectItemsOfColor(IntVector2 cell, EntityColor color, std::unordered_set<std::shared_ptr<Entity>>& set) {
  const auto& item = grid->GetItem(cell);
  // The set also ends the recursion: without that test two neighbours would call each other for
  // ever.
  if (!item || item->color != color || set.count(item)) return;
  set.insert(item);
  if (cell.x > 0) CollectItemsOfColor(IntVector2(cell.x - 1, cell.y), color, set);
  if (cell.x < grid->size.x - 1) CollectItemsOfColor(IntVector2(cell.x + 1, cell.y), color, set);
  if (cell.y > 0) CollectItemsOfColor(IntVector2(cell.x, cell.y - 1), color, set);
  if (cell.y < grid->size.y - 1) CollectItemsOfColor(IntVector2(cell.x, cell.y + 1), color, set);
}
