#pragma once
// The swap input rule of the board library: drag a piece onto a neighbouring cell to swap
// the two. The swap stands when either piece makes a match or sets off a special piece;
// otherwise both move back and no move counts. A second tap within 0.5 s on a piece that
// reacts to double taps sets it off. Acts only while the round plays and is not paused.
// This game wires none of it (the possible-move search asks IsSwappable). The board view
// lives in the presentation above this module: the board's set-up binds the swapper that
// turns screen points into board points with it (BoardSwapper); without that binding a
// touch's screen position is taken as the board point.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/matching/execute_move_controller.h"
#include "puzzle_engine/matching/match.h"

class BoardView;
class FindMatches;

class Swapper : public Feature, public IDisposable {
 public:
  static constexpr float doubleTapInterval = 0.5f;
  static constexpr float dragThreshold = 0.25f;  // board units

  Grid* grid = nullptr;
  Round* round = nullptr;
  BoardView* boardView = nullptr;
  Events* events = nullptr;
  ExecuteMoveController* executeMove = nullptr;
  FindMatches* findMatches = nullptr;
  Pool* pool = nullptr;

  // The one list handed to the match processing each update (emptied first).
  MatchList matches = std::make_shared<std::vector<std::shared_ptr<Match>>>();
  std::int32_t touchId = -1;  // the followed touch; -1: none
  engine::Vector2 touchStartPos;
  float touchTime = -1000.f;  // game time of the last tap on a double-tappable piece
  std::vector<std::shared_ptr<Entity>> validSwappedEntities;
  std::vector<std::shared_ptr<Entity>> possibleSuperGemPosition;  // read by nothing here
  std::int32_t validSwaps = 0;

  void OnProcessInput();
  MatchList OnProcessArrivingEntities(const std::vector<std::shared_ptr<Entity>>& arrivingEntities);

  // A drag from touchStartPos: one cell along its larger component (vertical on a tie).
  void ComputeInputCoordinates(engine::Vector2 drag, float absX, float absY);
  // Swaps the two cells' items when allowed, else shows the refusal on the from piece.
  void Swap(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY);
  // Whether a may swap with b over the field under b's cell (a feature may allow it).
  bool IsSwappable(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                   const std::shared_ptr<Entity>& field) const;
  // Lists an active swap's piece and partner once as valid and counts one valid swap.
  void MarkSwapAsValid(const std::shared_ptr<Entity>& entity);

  // The point of the board view's local space (one unit a cell) under a screen point.
  virtual engine::Vector2 BoardPointForScreenPoint(engine::Vector2 screenPoint) const { return screenPoint; }

  void Dispose() override;

  // Written out in the source: the two search classes inject each other.
  void InjectFields(::Injection::FieldFiller& filler) override;

 private:
  bool Listed(const std::shared_ptr<Entity>& entity) const;
  void MoveBack(const std::shared_ptr<Entity>& entity);
};

GAME_TYPE_NAME(Swapper, "Swapper")
