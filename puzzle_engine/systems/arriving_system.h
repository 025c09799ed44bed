#pragma once
// Collects the entities that ended a move this frame (features add them) and finds the
// matches they make. In this game none: Core switches the step off, since the board never
// matches lines of arriving pieces. A library game keeps it on: the matches are what the
// dispatcher's ProcessArrivingEntities answers for the list, and when no handler answers,
// each arriving entity is announced with EntityArrived (the swap rule announces its own).
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/matching/match.h"

class ArrivingSystem : public Controller {
 public:
  Events* events = nullptr;
  std::vector<std::shared_ptr<Entity>> arrivingEntities;
  bool debugMoveMode = false;  // not consulted
  bool enabled = true;         // off: FindMatches neither asks nor announces

  // Lists the entity unless it is listed already.
  void Add(const std::shared_ptr<Entity>& entity);
  // The matches the arriving entities make (see above); valid until the next call.
  const std::vector<std::shared_ptr<Match>>& FindMatches();
  bool HasArrivingEntities() const { return !arrivingEntities.empty(); }
  // Ends every listed entity's swap, then empties the list.
  void CleanupArrivingEntities();

 private:
  MatchList answered_;
  static const std::vector<std::shared_ptr<Match>> kNone;

  GAME_INJECT(Controller, events)
};

GAME_TYPE_NAME(ArrivingSystem, "ArrivingSystem")
