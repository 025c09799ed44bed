#pragma once
// The swap input of the board library. Here only IsSwappable, which the possible-move
// search asks, and the fields it keeps; this game never swaps. The board view lives in
// the presentation above this module: the board's set-up binds the swapper that fills
// it (BoardSwapper); a swapper made without that binding has none.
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
  static constexpr float dragThreshold = 0.25f;

  Grid* grid = nullptr;
  Round* round = nullptr;
  BoardView* boardView = nullptr;
  Events* events = nullptr;
  ExecuteMoveController* executeMove = nullptr;
  FindMatches* findMatches = nullptr;
  Pool* pool = nullptr;

  std::vector<std::shared_ptr<Match>> matches;
  std::int32_t touchId = -1;
  engine::Vector2 touchStartPos;
  float touchTime = 0;
  std::vector<std::shared_ptr<Entity>> validSwappedEntities;
  std::vector<std::shared_ptr<Entity>> possibleSuperGemPosition;
  std::int32_t validSwaps = 0;

  // Whether a may swap with b over the field under b's cell (a feature may allow it).
  bool IsSwappable(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                   const std::shared_ptr<Entity>& field) const;

  void Dispose() override;

  // Written out in the source: the two search classes inject each other.
  void InjectFields(::Injection::FieldFiller& filler) override;
};

GAME_TYPE_NAME(Swapper, "Swapper")
