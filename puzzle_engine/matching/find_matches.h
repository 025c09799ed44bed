#pragma once
// Finds the match a piece is part of, over any two-dimensional array of pieces, so that
// callers can test arrangements (a swapped pair, a colour under consideration) without
// changing the board; and tries swaps of neighbours for possible moves.
//
// One search at a time: the working fields hold the last search until the next.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/matching/possible_move.h"

class Swapper;

class FindMatches : public Controller {
 public:
  Grid* grid = nullptr;
  Events* events = nullptr;
  Swapper* swapper = nullptr;

  IntVector2 size;
  IntVector2 min;
  IntVector2 max;
  EntityMatrix items;
  bool includeFallingItems = false;
  std::shared_ptr<Match> match;
  std::int32_t color = 0;
  std::shared_ptr<Entity> currentEntity;
  std::vector<std::shared_ptr<Entity>> potentiallyMatchingEntities;
  std::array<IntVector2, 4> allDirections{IntVector2(1, 0), IntVector2(0, 1), IntVector2(-1, 0), IntVector2(0, -1)};
  std::array<IntVector2, 2> upAndRightDirection{IntVector2(1, 0), IntVector2(0, 1)};
  std::vector<PossibleMove> possibleMoves;

  // The match through the piece at the cell, or none.
  std::shared_ptr<Match> FindMatchAtPosition(IntVector2 cell, const EntityMatrix& array, bool includeFalling,
                                             bool resetMatchedFlag);

  bool HasPossibleMove(const EntityMatrix& array, bool patternOnly) {
    return FindPossibleMove(array, patternOnly).has_value();
  }
  std::optional<PossibleMove> FindPossibleMove(const EntityMatrix& array, bool patternOnly);
  std::vector<PossibleMove>& FindAllPossibleMoves(const EntityMatrix& array);
  std::optional<PossibleMove> CanSuperGemBeTriggered(const EntityMatrix& array);
  void FindAllPossibleSupergemMoves(const EntityMatrix& array, std::vector<PossibleMove>& list);
  bool ValidSwapPossible(const std::shared_ptr<Entity>& piece, const std::shared_ptr<Entity>& neighbour);

  // The steps of the search.
  void Search(IntVector2 cell, bool horizontally, bool vertically, bool block);
  void SearchForLine(std::vector<std::shared_ptr<Entity>>& collected, IntVector2 cell, IntVector2 directionA,
                     IntVector2 directionB);
  void SearchForBlock(std::vector<std::shared_ptr<Entity>>& collected, IntVector2 cell);
  void SearchInDirection(IntVector2 cell, IntVector2 step);
  void AddToMatch(std::vector<std::shared_ptr<Entity>>& collected, Match::Pattern::Type type, IntVector2 direction);
  bool CheckMatch(std::int32_t x, std::int32_t y, bool clear);

 private:
  bool Qualifies(const std::shared_ptr<Entity>& e) const;
  bool Inside(IntVector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  // The swap test of one piece with its neighbour; none when no match results.
  bool TrySwap(const EntityMatrix& array, IntVector2 cell, IntVector2 neighbourCell, std::shared_ptr<Match>& atNeighbour,
               std::shared_ptr<Match>& atPiece, bool both);
  bool SwapCandidate(const EntityMatrix& array, IntVector2 cell) const;
  // Each swap with the upper or right neighbour that makes a match, in board order, until
  // visit answers true.
  template <typename Visit>
  void VisitSwapMoves(const EntityMatrix& array, bool findAll, Visit&& visit);

 public:
  // Written out in the source: the two search classes inject each other.
  void InjectFields(::Injection::FieldFiller& filler) override;
};

GAME_TYPE_NAME(FindMatches, "FindMatches")
