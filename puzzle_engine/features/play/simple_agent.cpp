/*
 * Picks a swap by scoring what its matches would reach, then hands the best one to the move
 * controller. The scores run down from moves to matches to single entities and add up in each
 * move's own score. Nothing on the board is changed while scoring, so positions are those from
 * before the swap.
 */
#include "puzzle_engine/features/play/simple_agent.h"

#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/util/sequence_extensions.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SimpleAgent>(), true);

// The field, else the item, else the cover.
std::shared_ptr<Entity> LowestAt(const Grid& grid, IntVector2 cell) {
  // Neighbours may lie off the board, so the check comes before any layer is read.
  if (!grid.IsValidPosition(cell)) return nullptr;
  if (const auto& field = grid.GetField(cell)) return field;
  if (const auto& item = grid.GetItem(cell)) return item;
  return grid.GetCover(cell);
}
}  // namespace

void SimpleAgent::OnEntitiesSettled() {
  // Only while the level is undecided: the settled event comes before the level's end, and
  // an ended level keeps its board and its move count.
  if (!grid || !findMatches || !executeMove || !round || MoveBasedObjectiveSystem::Decided(*round)) return;
  // A reference to the finder's own list: the scores are written into it, so it must not be
  // searched again before the best is taken.
  auto& moves = findMatches->FindAllPossibleMoves(grid->items());
  if (moves.empty()) return;
  ScoreMoves(moves);
  executeMove->Execute(Extensions::MaxBy(moves, [](const PossibleMove& m) { return m.score; }));
}

void SimpleAgent::ScoreMoves(std::vector<PossibleMove>& moves) {
  for (auto& move : moves) {
    // A swap can complete a match at either of its two cells, and a missing one adds nothing.
    if (move.match0) ScoreMatch(move, *move.match0);
    if (move.match1) ScoreMatch(move, *move.match1);
  }
}

void SimpleAgent::ScoreMatch(PossibleMove& move, const Match& match) {
  if (!grid) return;
  for (const auto& entity : match.entities) {
    if (!entity) continue;
    // The origin stands on its partner's cell once swapped.
    const IntVector2 cell =
        entity == move.origin && move.target ? move.target->gridPosition() : entity->gridPosition();
    for (const auto& e : grid->GetEntitiesAtPosition(cell.x, cell.y))
      if (e) ScoreEntity(move, e);
    for (const IntVector2 d : grid->allDirections) {
      // A neighbour is scored once for each matched piece it touches, so one beside two of them
      // counts twice.
      const auto neighbour = LowestAt(*grid, cell + d);
      if (neighbour && neighbour->hittableByNeighbors) ScoreEntity(move, neighbour);
    }
  }
}

void SimpleAgent::ScoreEntity(PossibleMove& move, const std::shared_ptr<Entity>& entity) {
  // An entity's own objective type, when set, replaces its plain type.
  const std::string& type = entity->objectiveType.empty() ? entity->type : entity->objectiveType;
  if (round)
    for (const auto& objective : round->objectiveProgress)
      if (objective && objective->type == type && objective->currentAmount < objective->targetAmount) {
        // Returning here lets an entity score for one objective at most and keeps the blocking
        // score from being added: an open objective's blocker is worth 100, not 110.
        move.score += kObjectiveScore;
        return;
      }
  if (entity->blocking) move.score += kBlockingScore;
}
