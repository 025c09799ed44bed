#pragma once
// The move hint of a swap game: once the board has settled and the level's hint delay has
// passed without a move, the piece of the best possible swap plays its hint clip toward
// its partner, again every hint interval, until a move is made. The only per-frame
// feature of the library: its frame is one comparison.
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/iupdatable.h"
#include "puzzle_engine/matching/find_matches.h"
#include "puzzle_engine/matching/find_moves.h"
#include "puzzle_engine/systems/delayed_action_system.h"

class Hints : public Feature, public IUpdatable {
 public:
  static constexpr const char* kMatchMissing = "Match null for valid move!";

  Round* round = nullptr;
  DelayedActionSystem* delayedActionSystem = nullptr;
  FindMoves* findMoves = nullptr;
  Grid* grid = nullptr;
  FindMatches* findMatches = nullptr;
  Events* events = nullptr;

  // The game time of the next hint; infinity when none is due.
  float showHintTime = std::numeric_limits<float>::infinity();

  void OnEntitiesSettled();
  void OnMoveMade();
  void Update() override;
  void ShowHint();
  // The existing move whose swap makes the largest match (the first on a tie), or none.
  std::optional<FindMoves::Move> FindBestMove();
  // The hint clip "hint_dx,dy" on the piece that the move swipes; a missing clip is not ignored.
  void PlayHintAnimation(std::int32_t patternIndex, IntVector2 position);

  GAME_INJECT(Feature, round, delayedActionSystem, findMoves, grid, findMatches, events)
};

GAME_TYPE_NAME(Hints, "Hints")
