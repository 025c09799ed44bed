#pragma once
// The move census: the shapes of three (or four) cells of one colour that one swap
// turns into a line of three or a 2x2 block, including shapes whose cells still wait
// for a colour, sorted by the spawning set that produced most of their pieces.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/level/spawning_set.h"

class FindMoves : public Controller {
 public:
  struct Pattern {
    std::vector<IntVector2> positions;  // offsets from the pattern's origin
    IntVector2 size;
    IntVector2 swipeTarget;  // where the moving piece goes
    IntVector2 swipeSource;  // the shape cell whose piece moves
  };

  struct Move {
    std::int32_t patternIndex = 0;
    std::int32_t color = -1;  // -1: every cell waits for a colour
    IntVector2 position;      // the pattern's origin on the board
    // "Move - patternIndex: {0}, color: {1}, position: {2} "
    std::string ToString() const;
  };

  struct SpawningSetMoves {
    std::vector<Move> existingMoves;
    std::vector<Move> potentialMoves;
    void Clear() {
      existingMoves.clear();
      potentialMoves.clear();
    }
    // The existing moves, then the potential ones.
    std::vector<Move> All() const;
  };

  Events* events = nullptr;
  std::array<Pattern, 24> patterns = MakePatterns();
  std::vector<SpawningSetMoves> spawningSetMoves;
  std::vector<std::int32_t> itemCountPerSpawner;

  // One census per spawning set, in set order (the same list every call).
  std::vector<SpawningSetMoves>& Find(const EntityMatrix& layer, const std::vector<std::shared_ptr<SpawningSet>>& sets);
  const Pattern& GetPattern(std::int32_t index) const;
  // A move already found (in any set) swipes between the same two board cells.
  bool DoesMoveWithSameSwipeExists(IntVector2 position, const Pattern& pattern) const;

  static std::array<Pattern, 24> MakePatterns();

 private:
  GAME_INJECT(Controller, events)
};

GAME_TYPE_NAME(FindMoves, "FindMoves")
