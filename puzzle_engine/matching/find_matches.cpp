/*
 * Grows a match outward from one piece: straight runs and 2x2 blocks of its colour are collected,
 * and the search repeats from the collected pieces. Possible moves are found with the same search,
 * by exchanging two neighbours in the array, searching, and exchanging them back. The search state
 * lives in member fields, so a second search must not start while one is running. The matched
 * flags on the pieces stop the recursion and must be cleared between trial searches.
 */
#include "puzzle_engine/matching/find_matches.h"

#include <algorithm>

#include "puzzle_engine/grid/pool.h"
#include "puzzle_engine/matching/swapper.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::Register<FindMatches>(), BoardTypes::Register<Grid>(), BoardTypes::Register<Events>(), BoardTypes::Register<Swapper>(), true);
}  // namespace

void FindMatches::InjectFields(::Injection::FieldFiller& filler) {
  // Swapper is only forward-declared in the header; its own header is included here to complete
  // the type.
  filler.FillAll(grid, events, swapper);
  auto base = filler.ForBase();
  Controller::InjectFields(base);
}

namespace {
using EntityListPool = Pooling::ListPool<std::shared_ptr<Entity>>;
}

std::shared_ptr<Match> FindMatches::FindMatchAtPosition(IntVector2 cell, const EntityMatrix& array, bool includeFalling,
                                                        bool resetMatchedFlag) {
  // An unset array or a cell outside it gives no match, and the working fields other than size
  // stay as the last search left them.
  if (!array.isSet()) return nullptr;
  size = array.size;
  if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) return nullptr;
  min = IntVector2(0, 0);
  max = IntVector2(size.x - 1, size.y - 1);
  includeFallingItems = includeFalling;
  items = array;
  match.reset();
  // The recursion finds a collected piece's cell through predictedPosition. It is rewritten from
  // the array here because a trial arrangement can place a piece elsewhere than its grid position.
  for (const auto& entry : array.EntryAndIndex())
    if (entry.value) entry.value->predictedPosition = entry.index;

  const auto& start = array[cell];
  // A piece still flagged as matched cannot start a search, so flags left over from an earlier
  // search would hide its match.
  if (!start || !start->matchable || start->willBeDestroyed() || start->matched ||
      (start->move.active && !includeFallingItems))
    return nullptr;
  color = static_cast<std::int32_t>(start->color);
  Search(cell, true, true, true);
  // Flags are set only in AddToMatch, which also creates the match, so leaving here has no flags
  // to undo.
  if (!match) return nullptr;
  // The searches collect the neighbours of the current cell, not the cell's own piece, so the
  // start may still be absent from the match.
  match->EnsureEntity(start);
  match->UpdateStatistic();
  if (resetMatchedFlag)
    for (const auto& e : match->entities) e->matched = false;
  auto found = std::move(match);
  match.reset();
  return found;
}

// The matched flag is deliberately not tested: a piece already in the match still counts towards
// another line or block that crosses it.
bool FindMatches::Qualifies(const std::shared_ptr<Entity>& e) const {
  return e && static_cast<std::int32_t>(e->color) == color && e->matchable && !e->willBeDestroyed() &&
         (includeFallingItems || !e->move.active);
}

// With clear set, the list of candidates starts afresh; otherwise the piece is added to those
// found so far.
bool FindMatches::CheckMatch(std::int32_t x, std::int32_t y, bool clear) {
  if (clear) potentiallyMatchingEntities.clear();
  const auto& e = items(x, y);
  if (!Qualifies(e)) return false;
  potentiallyMatchingEntities.push_back(e);
  return true;
}

void FindMatches::SearchInDirection(IntVector2 cell, IntVector2 step) {
  IntVector2 next(cell.x + step.x, cell.y + step.y);
  while (Inside(next) && CheckMatch(next.x, next.y, false)) next = IntVector2(next.x + step.x, next.y + step.y);
}

void FindMatches::SearchForLine(std::vector<std::shared_ptr<Entity>>& collected, IntVector2 cell,
                                IntVector2 directionA, IntVector2 directionB) {
  potentiallyMatchingEntities.clear();
  SearchInDirection(cell, directionA);
  SearchInDirection(cell, directionB);
  // The piece at the cell is not in the list, so two others make a line of three. Both directions
  // are counted together: one piece on the left and one on the right are enough.
  if (potentiallyMatchingEntities.size() >= 2) AddToMatch(collected, Match::Pattern::Type::Line, directionA);
}

void FindMatches::SearchForBlock(std::vector<std::shared_ptr<Entity>>& collected, IntVector2 p) {
  static constexpr IntVector2 diagonals[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (IntVector2 d : diagonals) {
    IntVector2 corner(p.x + d.x, p.y + d.y);
    if (!Inside(corner)) continue;
    // The first check clears the list, so pieces from a failed corner do not carry over to the
    // next. The two side cells need no bounds test, since they lie inside whenever both p and the
    // corner do. The first complete block ends the search.
    if (CheckMatch(corner.x, corner.y, true) && CheckMatch(p.x + d.x, p.y, false) && CheckMatch(p.x, p.y + d.y, false)) {
      AddToMatch(collected, Match::Pattern::Type::Block, IntVector2(0, 0));
      return;
    }
  }
}

void FindMatches::AddToMatch(std::vector<std::shared_ptr<Entity>>& collected, Match::Pattern::Type type,
                             IntVector2 direction) {
  if (!match) match = Pooling::Pool<Match>::Create();
  for (const auto& e : potentiallyMatchingEntities) {
    // Pieces already taken are neither added nor collected again. This ends the recursion, as each
    // piece can be collected once per search.
    if (e->matched) continue;
    match->AddEntity(e);
    collected.push_back(e);
    e->matched = true;
  }
  // Added for the pattern's count and position only: two neighbours plus the current piece give a
  // count of 3. It also keeps the list non-empty, so lowest is set below.
  potentiallyMatchingEntities.push_back(currentEntity);
  Match::Pattern pattern;
  pattern.type = type;
  // A block passes (0, 0) and therefore gets Up.
  pattern.lineDirection = direction.x == 1 || direction.x == -1 ? Match::Pattern::LineDirection::Right
                                                                : Match::Pattern::LineDirection::Up;
  pattern.count = static_cast<std::int32_t>(potentiallyMatchingEntities.size());
  const Entity* lowest = nullptr;
  for (const auto& e : potentiallyMatchingEntities) {
    IntVector2 g = e->gridPosition();
    // The piece with the smallest x + y gives the position; on a tie the earlier one stays. The
    // sum is taken in 64 bits so that it cannot overflow. A line over (2,3), (3,3), (4,3) has sums
    // 5, 6, 7 and is placed at (2,3).
    if (!lowest || static_cast<std::int64_t>(g.x) + g.y < static_cast<std::int64_t>(lowest->gridPosition().x) +
                                                              lowest->gridPosition().y)
      lowest = e.get();
  }
  pattern.pos = lowest->gridPosition();
  // The same group can be reached from several of its pieces, as a 2x2 block is from all four
  // corners, and is recorded once.
  if (std::find(match->patterns.begin(), match->patterns.end(), pattern) == match->patterns.end())
    match->patterns.push_back(pattern);
}

void FindMatches::Search(IntVector2 cell, bool horizontally, bool vertically, bool block) {
  // Every level of the recursion needs its own list, because the candidates and currentEntity are
  // shared and overwritten by deeper calls. That is also why this cell's three searches finish
  // before the recursion starts.
  auto collected = EntityListPool::Create();
  currentEntity = items[cell];
  if (horizontally) SearchForLine(*collected, cell, IntVector2(-1, 0), IntVector2(1, 0));
  if (vertically) SearchForLine(*collected, cell, IntVector2(0, -1), IntVector2(0, 1));
  if (block) SearchForBlock(*collected, cell);
  for (std::size_t i = 0; i < collected->size(); ++i) {
    IntVector2 next = (*collected)[i]->predictedPosition;
    // A piece in the same row was reached along a run already searched, so only its column is
    // tried, and the reverse for the same column. From (2,2), piece (3,2) searches vertically,
    // (2,3) horizontally and the diagonal (3,3) both ways.
    Search(next, next.y != cell.y, next.x != cell.x, true);
  }
  EntityListPool::Release(std::move(collected));
}

bool FindMatches::SwapCandidate(const EntityMatrix& array, IntVector2 cell) const {
  const auto& e = array[cell];
  return e && e->matchable && !e->willBeDestroyed() && e->interactable && e->swappable;
}

// Exchanges the two cells in the caller's own array and restores them before returning. Matched
// flags are reset after each search so that the second search and later trials start clean.
// Without both, the second search runs only if the first found nothing.
bool FindMatches::TrySwap(const EntityMatrix& array, IntVector2 cell, IntVector2 neighbourCell,
                          std::shared_ptr<Match>& atNeighbour, std::shared_ptr<Match>& atPiece, bool both) {
  auto& a = array[cell];
  auto& b = array[neighbourCell];
  std::swap(a, b);
  atNeighbour = FindMatchAtPosition(neighbourCell, array, false, true);
  if (!atNeighbour || both) atPiece = FindMatchAtPosition(cell, array, false, true);
  std::swap(a, b);
  return atNeighbour || atPiece;
}

template <typename Visit>
void FindMatches::VisitSwapMoves(const EntityMatrix& array, bool findAll, Visit&& visit) {
  const IntVector2 arraySize = array.size;
  for (std::int32_t y = 0; y < arraySize.y; ++y)
    for (std::int32_t x = 0; x < arraySize.x; ++x) {
      IntVector2 cell(x, y);
      if (!SwapCandidate(array, cell)) continue;
      // Looking only up and right tries a pair of neighbours once instead of from both sides.
      for (IntVector2 d : upAndRightDirection) {
        IntVector2 n(x + d.x, y + d.y);
        if (n.x >= arraySize.x || n.y >= arraySize.y) continue;
        const auto piece = array[cell];
        const auto neighbour = array[n];
        auto field = grid ? grid->GetFieldIfValid(n) : nullptr;
        if (!swapper || !swapper->IsSwappable(piece, neighbour, field)) continue;
        std::shared_ptr<Match> atNeighbour, atPiece;
        if (!TrySwap(array, cell, n, atNeighbour, atPiece, findAll)) continue;
        PossibleMove move;
        // The origin is a piece whose arrival makes a match. An empty neighbour cell cannot match
        // at the piece's old cell, so the origin is not null. match0 stays the match at the
        // neighbour's cell, whichever piece is the origin.
        move.origin = atNeighbour ? piece : neighbour;
        move.target = atNeighbour ? neighbour : piece;
        move.match0 = atNeighbour;
        move.match1 = atPiece;
        if (visit(std::move(move))) return;
      }
    }
}

std::optional<PossibleMove> FindMatches::FindPossibleMove(const EntityMatrix& array, bool patternOnly) {
  if (!array.isSet()) return std::nullopt;
  if (!patternOnly)
    if (auto special = CanSuperGemBeTriggered(array)) return special;
  std::optional<PossibleMove> found;
  VisitSwapMoves(array, false, [&](PossibleMove&& move) {
    found = std::move(move);
    return true;
  });
  return found;
}

// Returns the member list, which the next call clears; copy it to keep the moves. Special swaps
// come first.
std::vector<PossibleMove>& FindMatches::FindAllPossibleMoves(const EntityMatrix& array) {
  possibleMoves.clear();
  if (!array.isSet()) return possibleMoves;
  FindAllPossibleSupergemMoves(array, possibleMoves);
  VisitSwapMoves(array, true, [&](PossibleMove&& move) {
    possibleMoves.push_back(std::move(move));
    return false;
  });
  return possibleMoves;
}

std::optional<PossibleMove> FindMatches::CanSuperGemBeTriggered(const EntityMatrix& array) {
  if (!array.isSet()) return std::nullopt;
  for (std::int32_t y = 0; y < array.size.y; ++y)
    for (std::int32_t x = 0; x < array.size.x; ++x) {
      const auto& piece = array(x, y);
      if (!piece) continue;
      // A double tap needs no neighbour, so the move has no target.
      if (piece->triggerByDoubleTapping) {
        PossibleMove move;
        move.origin = piece;
        return move;
      }
      if (!piece->triggerBySwapping) continue;
      for (IntVector2 d : allDirections) {
        // Neighbours are taken around the piece's own grid position, so the array should hold the
        // pieces at their board cells.
        IntVector2 n(piece->gridPosition().x + d.x, piece->gridPosition().y + d.y);
        if (n.x < 0 || n.y < 0 || n.x >= array.size.x || n.y >= array.size.y) continue;
        const auto& neighbour = array[n];
        if (!neighbour || !neighbour->interactable || neighbour->willBeDestroyed() || !neighbour->swappable ||
            !ValidSwapPossible(piece, neighbour))
          continue;
        PossibleMove move;
        move.origin = piece;
        move.target = neighbour;
        return move;
      }
    }
  return std::nullopt;
}

// Appends to the list without clearing it, and takes swaps only, not double taps.
void FindMatches::FindAllPossibleSupergemMoves(const EntityMatrix& array, std::vector<PossibleMove>& list) {
  if (!array.isSet()) return;
  for (std::int32_t y = 0; y < array.size.y; ++y)
    for (std::int32_t x = 0; x < array.size.x; ++x) {
      const auto& piece = array(x, y);
      if (!piece || !piece->triggerBySwapping) continue;
      for (IntVector2 d : allDirections) {
        IntVector2 n(piece->gridPosition().x + d.x, piece->gridPosition().y + d.y);
        if (n.x < 0 || n.y < 0 || n.x >= array.size.x || n.y >= array.size.y) continue;
        const auto& neighbour = array[n];
        if (!neighbour || !neighbour->interactable || neighbour->willBeDestroyed() || !neighbour->swappable ||
            !ValidSwapPossible(piece, neighbour))
          continue;
        PossibleMove move;
        move.origin = piece;
        move.target = neighbour;
        list.push_back(move);
      }
    }
}

bool FindMatches::ValidSwapPossible(const std::shared_ptr<Entity>& piece, const std::shared_ptr<Entity>& neighbour) {
  // The event handlers judge the piece by its swap state, so the swap is made to look under way
  // for the question and the saved state is put back. Without events, any such swap counts as
  // valid.
  SwapComponent saved = piece->swap;
  piece->swap.active = true;
  piece->swap.partner = neighbour;
  bool valid = events ? events->CheckForValidTriggerBySwapping(piece) : true;
  piece->swap = saved;
  return valid;
}
