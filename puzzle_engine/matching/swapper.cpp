/*
 * Turns touches into swaps and judges the swaps once the pieces arrive. A drag runs through
 * ComputeInputCoordinates and Swap to the move controller; OnProcessArrivingEntities then looks
 * for matches at the reached cells, and MoveBack returns swapped pieces that were not marked
 * valid. The list validSwappedEntities belongs to one arrival pass: MarkSwapAsValid fills it, the
 * move count and Listed read it, and the pass empties it at its end.
 */
#include "puzzle_engine/matching/swapper.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/rounding.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/systems/trigger_type.h"  // header only: the dispatcher's enum
#include "puzzle_engine/matching/find_matches.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<Swapper>(), BoardTypes::Register<Grid>(), BoardTypes::Register<Round>(),
     BoardTypes::Register<Events>(), BoardTypes::Register<ExecuteMoveController>(),
     BoardTypes::Register<FindMatches>(), BoardTypes::Register<Pool>(), true);

// Cells are centred on whole coordinates, so rounding finds the cell: (1.4, 2.7) lies in (1,3).
IntVector2 CellOf(engine::Vector2 point) {
  return IntVector2(static_cast<std::int32_t>(engine::RoundHalfEven(point.x)),
                    static_cast<std::int32_t>(engine::RoundHalfEven(point.y)));
}
}  // namespace

void Swapper::InjectFields(::Injection::FieldFiller& filler) {
  filler.FillAll(grid, round, events, executeMove, findMatches, pool);
  auto base = filler.ForBase();
  Feature::InjectFields(base);
}

void Swapper::OnProcessInput() {
  if (!round || !round->playing || round->isPaused || !grid) return;
  for (const TouchItem& touch : TouchInput::touches) {
    const engine::Vector2 p = BoardPointForScreenPoint(touch.position);
    switch (touch.phase) {
      case engine::TouchPhase::Began: {
        const auto subject = grid->GetItem(p);
        if (!subject || !subject->canInteract()) break;
        if (subject->swappable) {
          touchStartPos = p;
          touchId = touch.id;
        }
        if (subject->triggerByDoubleTapping && !subject->triggered) {
          // The comparison is strict: after a tap at 10.0 s, one at 10.4 s sets the piece off,
          // while one at 10.5 s only starts a new interval.
          if (Engine::time < touchTime + doubleTapInterval) {
            round->movesMade += 1;
            events->MoveMade();
            subject->triggered = true;
            auto match = std::make_shared<Match>();
            match->type = Match::Type::TriggerByTap;
            match->activeEntity = subject;
            events->Trigger(subject, TriggerType::Tap, match);
            // Leaves before the Tap event, so the tap that sets a piece off is not also reported
            // as a plain one.
            break;
          }
          touchTime = Engine::time;
        }
        events->Tap(subject);
        break;
      }
      case engine::TouchPhase::Moved: {
        if (touch.id != touchId) break;
        const engine::Vector2 drag(p.x - touchStartPos.x, p.y - touchStartPos.y);
        const float absX = std::fabs(drag.x), absY = std::fabs(drag.y);
        if (absX > dragThreshold || absY > dragThreshold) {
          ComputeInputCoordinates(drag, absX, absY);
          // Dropping the touch limits a drag to one swap; its later movements are ignored until a
          // new touch begins on a swappable piece.
          touchId = -1;
        }
        break;
      }
      case engine::TouchPhase::Ended:
        touchId = -1;
        break;
      default:
        break;
    }
  }
}

// The target is counted from the cell where the touch began, not from where the finger is now.
// From (2,3), a drag of (0.3, -0.4) is mainly vertical and gives (2,2).
void Swapper::ComputeInputCoordinates(engine::Vector2 drag, float absX, float absY) {
  const IntVector2 from = CellOf(touchStartPos);
  IntVector2 to = from;
  if (absX > absY)
    to.x += drag.x > 0 ? 1 : -1;
  else
    to.y += drag.y > 0 ? 1 : -1;
  Swap(from.x, from.y, to.x, to.y);
}

void Swapper::Swap(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY) {
  const IntVector2 from(fromX, fromY), to(toX, toY);
  const auto a = grid->GetItemIfValid(from);
  const auto b = grid->GetItemIfValid(to);
  // The position checks come first so that the field is looked up only for a cell on the board.
  if (grid->IsValidPosition(from) && grid->IsValidPosition(to) && IsSwappable(a, b, grid->GetField(to))) {
    executeMove->ExecuteSwap(a, b, from, to);
  } else {
    events->ShowEntityIsNotSwappableTo(a, to);
  }
}

bool Swapper::IsSwappable(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                          const std::shared_ptr<Entity>& field) const {
  // A yes from the event overrides all the checks below, even the one for a missing piece.
  if (events && events->CheckForValidSwap(a, b, field)) return true;
  if (!a) return false;
  if (field && field->blocking) return false;
  return b && a->canInteract() && b->canInteract() && a->swappable && b->swappable && !a->move.active &&
         !b->move.active;
}

bool Swapper::Listed(const std::shared_ptr<Entity>& entity) const {
  return std::find(validSwappedEntities.begin(), validSwappedEntities.end(), entity) != validSwappedEntities.end();
}

void Swapper::MarkSwapAsValid(const std::shared_ptr<Entity>& entity) {
  // When both pieces of a swap make a match, the second call stops here, so the swap is counted
  // and confirmed once. Pieces that arrive without a swap stop here too.
  if (!entity->swap.active || Listed(entity)) return;
  validSwappedEntities.push_back(entity);
  if (entity->swap.partner) validSwappedEntities.push_back(entity->swap.partner);
  ++validSwaps;
  if (executeMove) executeMove->ConfirmValidMove();
}

// Works in two passes, because a piece without a match of its own may be made valid by a partner
// later in the list. Only when every arrival has been examined can the unlisted swapped pieces be
// sent back. The returned list is the shared member, which the next call empties.
MatchList Swapper::OnProcessArrivingEntities(const std::vector<std::shared_ptr<Entity>>& arrivingEntities) {
  validSwaps = 0;
  matches->clear();
  possibleSuperGemPosition.clear();
  for (const auto& t : arrivingEntities) {
    if (t->swap.active && t->triggerBySwapping && events->CheckForValidTriggerBySwapping(t)) {
      auto match = std::make_shared<Match>();
      match->type = Match::Type::TriggerBySwap;
      match->activeEntity = t;
      matches->push_back(match);
      MarkSwapAsValid(t);
    } else if (auto match = findMatches->FindMatchAtPosition(t->gridPosition(), grid->items(), false, false)) {
      // The search leaves its matched flags set, so another arrival belonging to the same group
      // does not report that group again.
      match->type = t->swap.active ? Match::Type::Swap : Match::Type::Cascade;
      if (match->type == Match::Type::Cascade)
        for (const auto& e : match->entities)
          if (e->possibleSpawnPosition) possibleSuperGemPosition.push_back(e);
      match->activeEntity = t;
      matches->push_back(match);
      MarkSwapAsValid(t);
    }
    const auto& partner = t->swap.partner;
    if (t->swap.active && partner && partner->type == EntityType::Placeholder) {
      // The cell is emptied only while it still holds the placeholder, so a piece that has since
      // taken the cell stays on the board.
      if (grid->IsValidPosition(partner->move.target) && grid->GetItem(partner->move.target) == partner)
        grid->SetItem(partner->move.target, nullptr);
      if (pool) pool->DestroyEntity(partner);
    }
  }
  // A swap lists two pieces, so four listed pieces count as two moves.
  const auto movesCounted = static_cast<std::int32_t>(validSwappedEntities.size() / 2);
  round->movesMade += movesCounted;
  // More than one valid piece: at least one move was counted (a swap lists both pieces).
  if (validSwappedEntities.size() > 1) events->MoveMade();
  for (const auto& t : arrivingEntities) {
    if (!t->swap.active || Listed(t))
      events->EntityArrived(t);
    else
      MoveBack(t);
  }
  // Emptied only now, since the loop above still asks Listed.
  validSwappedEntities.clear();
  return matches;
}

void Swapper::MoveBack(const std::shared_ptr<Entity>& entity) {
  const IntVector2 at = entity->move.target, back = entity->swap.from;
  // The partner may already be back in this cell. If A went from (0,0) to (1,0), moving A back
  // stores it in (0,0); when B then leaves (0,0), the cell holds A and must not be emptied.
  if (grid->IsValidPosition(at) && grid->GetItem(at) == entity) grid->SetItem(at, nullptr);
  if (grid->IsValidPosition(back)) grid->SetItem(back, entity);
  entity->Move(at, back, ExecuteMoveController::swapDuration);
}

void Swapper::Dispose() {
  matches->clear();
  validSwappedEntities.clear();
  possibleSuperGemPosition.clear();
}
