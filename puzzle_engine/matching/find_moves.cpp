/*
 * Lists the swipes that would complete a line of three or a 2x2 block, by laying 24 fixed shapes
 * over a layer of pieces. A shape whose colours agree is a move; if some of its pieces still await
 * their colour, it is a potential one. Moves are filed under the spawning set that supplied most
 * of the shape's pieces, so spawnedBy must index the same list of sets that is passed to Find.
 * Results stay in a member and are replaced by the next Find.
 */
#include "puzzle_engine/matching/find_moves.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FindMoves>(), true);
}  // namespace

std::string FindMoves::Move::ToString() const {
  return engine::Format("Move - patternIndex: {0}, color: {1}, position: {2} ", patternIndex, color,
                        position.ToString());
}

std::vector<FindMoves::Move> FindMoves::SpawningSetMoves::All() const {
  // A copy, with the existing moves before the potential ones.
  std::vector<Move> all = existingMoves;
  all.insert(all.end(), potentialMoves.begin(), potentialMoves.end());
  return all;
}

// Shapes 0 to 7 complete a horizontal line, 8 to 15 a vertical line and 16 to 23 a block. In shape
// 0 the piece at (0,1) moves to (0,0) and joins (1,0) and (2,0). Moves store the index into this
// table, so its order matters to whoever reads them.
std::array<FindMoves::Pattern, 24> FindMoves::MakePatterns() {
  using V = IntVector2;
  // The rows give the source before the target, while Pattern takes the target first.
  auto p = [](std::vector<V> cells, V size, V source, V target) { return Pattern{std::move(cells), size, target, source}; };
  return {
      p({{0, 1}, {1, 0}, {2, 0}}, {3, 2}, {0, 1}, {0, 0}),          // 0
      p({{0, 0}, {2, 0}, {3, 0}}, {4, 1}, {0, 0}, {1, 0}),          // 1
      p({{0, 0}, {1, 1}, {2, 1}}, {3, 2}, {0, 0}, {0, 1}),          // 2
      p({{0, 0}, {1, 1}, {2, 0}}, {3, 2}, {1, 1}, {1, 0}),          // 3
      p({{0, 1}, {1, 0}, {2, 1}}, {3, 2}, {1, 0}, {1, 1}),          // 4
      p({{0, 0}, {1, 0}, {2, 1}}, {3, 2}, {2, 1}, {2, 0}),          // 5
      p({{0, 0}, {1, 0}, {3, 0}}, {4, 1}, {3, 0}, {2, 0}),          // 6
      p({{0, 1}, {1, 1}, {2, 0}}, {3, 2}, {2, 0}, {2, 1}),          // 7
      p({{1, 2}, {1, 1}, {0, 0}}, {2, 3}, {0, 0}, {1, 0}),          // 8
      p({{0, 3}, {0, 2}, {0, 0}}, {1, 4}, {0, 0}, {0, 1}),          // 9
      p({{0, 2}, {0, 1}, {1, 0}}, {2, 3}, {1, 0}, {0, 0}),          // 10
      p({{1, 0}, {0, 1}, {1, 2}}, {2, 3}, {0, 1}, {1, 1}),          // 11
      p({{0, 0}, {1, 1}, {0, 2}}, {2, 3}, {1, 1}, {0, 1}),          // 12
      p({{0, 2}, {1, 1}, {1, 0}}, {2, 3}, {0, 2}, {1, 2}),          // 13
      p({{0, 3}, {0, 1}, {0, 0}}, {1, 4}, {0, 3}, {0, 2}),          // 14
      p({{1, 2}, {0, 1}, {0, 0}}, {2, 3}, {1, 2}, {0, 2}),          // 15
      p({{1, 1}, {2, 1}, {0, 0}, {2, 0}}, {3, 2}, {0, 0}, {1, 0}),  // 16
      p({{0, 2}, {1, 2}, {0, 0}, {1, 1}}, {2, 3}, {0, 0}, {0, 1}),  // 17
      p({{0, 1}, {1, 1}, {0, 0}, {2, 0}}, {3, 2}, {2, 0}, {1, 0}),  // 18
      p({{0, 2}, {1, 2}, {0, 1}, {1, 0}}, {2, 3}, {1, 0}, {1, 1}),  // 19
      p({{0, 1}, {2, 1}, {0, 0}, {1, 0}}, {3, 2}, {2, 1}, {1, 1}),  // 20
      p({{0, 1}, {1, 2}, {0, 0}, {1, 0}}, {2, 3}, {1, 2}, {1, 1}),  // 21
      p({{0, 1}, {2, 1}, {1, 0}, {2, 0}}, {3, 2}, {0, 1}, {1, 1}),  // 22
      p({{0, 2}, {1, 1}, {0, 0}, {1, 0}}, {2, 3}, {0, 2}, {0, 1}),  // 23
  };
}

const FindMoves::Pattern& FindMoves::GetPattern(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(patterns.size())) throw engine::IndexOutOfRangeException();
  return patterns[static_cast<std::size_t>(index)];
}

// Compares board cells, not shapes, since different shapes can share a swipe: shapes 1 and 16 at
// the same origin both move (0,0) to (1,0). The opposite direction counts as another swipe.
bool FindMoves::DoesMoveWithSameSwipeExists(IntVector2 position, const Pattern& pattern) const {
  const IntVector2 source = position + pattern.swipeSource;
  const IntVector2 target = position + pattern.swipeTarget;
  for (const auto& set : spawningSetMoves)
    for (const auto* list : {&set.existingMoves, &set.potentialMoves})
      for (const Move& m : *list) {
        const Pattern& other = patterns[static_cast<std::size_t>(m.patternIndex)];
        if (m.position + other.swipeSource == source && m.position + other.swipeTarget == target) return true;
      }
  return false;
}

std::vector<FindMoves::SpawningSetMoves>& FindMoves::Find(const EntityMatrix& layer,
                                                          const std::vector<std::shared_ptr<SpawningSet>>& sets) {
  const std::size_t setCount = sets.size();
  itemCountPerSpawner.assign(setCount, 0);
  // Cleared before resizing, so that sets kept from the last call do not bring their old moves
  // along.
  for (auto& set : spawningSetMoves) set.Clear();
  spawningSetMoves.resize(setCount);
  if (!layer.isSet() || setCount == 0) return spawningSetMoves;
  const IntVector2 size = layer.size;

  for (std::size_t index = 0; index < patterns.size(); ++index) {
    const Pattern& pattern = patterns[index];
    if (pattern.size.x > size.x) continue;
    // On a 5x5 layer a 4x1 shape has x from 0 to 1 and y from 0 to 4, ten places. A shape taller
    // than the layer gets a negative bound and is not tried.
    for (std::int32_t x = 0; x <= size.x - pattern.size.x; ++x)
      for (std::int32_t y = 0; y <= size.y - pattern.size.y; ++y) {
        const IntVector2 origin(x, y);
        // -1 means that no piece has fixed the colour yet.
        std::int32_t shapeColor = -1;
        bool open = false;
        bool fits = true;
        // Only the sets of this shape's pieces are counted (and reset afterwards), so a
        // level with many sets costs no more per shape.
        std::size_t counted[4];
        std::size_t countedSets = 0;
        for (IntVector2 offset : pattern.positions) {
          const auto& piece = layer[origin + offset];
          // An empty cell rules the shape out. A piece with an empty type passes without being
          // matchable.
          if (!piece || (!piece->type.empty() && !piece->matchable)) {
            fits = false;
            break;
          }
          // A piece awaiting its colour fits with any other: colour 2, open, 2 gives a potential
          // move of colour 2, while 2, 2, 3 fails.
          if (piece->needsSmartAssignment) {
            open = true;
          } else {
            auto c = static_cast<std::int32_t>(piece->color);
            if (shapeColor == -1)
              shapeColor = c;
            else if (c != shapeColor) {
              fits = false;
              break;
            }
          }
          if (piece->spawnedBy >= 0 && static_cast<std::size_t>(piece->spawnedBy) < setCount) {
            auto set = static_cast<std::size_t>(piece->spawnedBy);
            // A set is noted when its count leaves zero, so it appears once in counted. Four
            // places suffice, as no shape has more than four cells.
            if (itemCountPerSpawner[set]++ == 0 && countedSets < 4) counted[countedSets++] = set;
          }
        }
        // The owner: the set with most pieces, the first such set on a tie.
        std::size_t owner = 0;
        std::int32_t most = 0;
        for (std::size_t i = 0; i < countedSets; ++i) {
          const std::size_t set = counted[i];
          // Pieces from sets 2, 0, 2 belong to set 2. With one piece each from sets 1 and 0, the
          // tie goes to set 0 whatever the order. If no piece names a valid set, the owner stays
          // 0.
          if (itemCountPerSpawner[set] > most || (itemCountPerSpawner[set] == most && set < owner)) {
            most = itemCountPerSpawner[set];
            owner = set;
          }
        }
        // Done before the fits test, because a shape abandoned halfway has already raised some
        // counts, which would distort the next shape.
        for (std::size_t i = 0; i < countedSets; ++i) itemCountPerSpawner[counted[i]] = 0;
        if (!fits) continue;

        const auto& target = layer[origin + pattern.swipeTarget];
        if (!target) continue;
        // A target that already has the shape's colour would complete the line or block without a
        // swipe.
        if (!target->type.empty() && !(target->swappable && target->interactable &&
                                       static_cast<std::int32_t>(target->color) != shapeColor))
          continue;
        const auto& source = layer[origin + pattern.swipeSource];
        if (!source) continue;
        if (!source->type.empty() &&
            !(source->swappable && source->interactable && !DoesMoveWithSameSwipeExists(origin, pattern)))
          continue;

        // A known colour must be one the owner set offers: colour 3 needs an entry with definition
        // "o" and configuration "3". A null set offers nothing. A shape made up entirely of open
        // pieces has no colour yet and skips this test.
        if (shapeColor != -1) {
          bool offered = false;
          if (const auto& set = sets[owner])
            for (const auto& e : set->entries)
              if (e.definition == "o" && e.configuration == std::to_string(shapeColor)) offered = true;
          if (!offered) continue;
        }
        // The position is the shape's origin, not the swiped cell; add the pattern's swipeSource
        // to get that.
        Move move{static_cast<std::int32_t>(index), shapeColor, origin};
        (open ? spawningSetMoves[owner].potentialMoves : spawningSetMoves[owner].existingMoves).push_back(move);
      }
  }
  return spawningSetMoves;
}
