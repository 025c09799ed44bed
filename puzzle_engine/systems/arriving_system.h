#pragma once
// Collects the entities that ended a move this frame (features add them) and finds the
// matches they make: in this game none, since the board never matches lines of
// arriving pieces.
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
  bool enabled = true;         // not consulted

  // Lists the entity unless it is listed already.
  void Add(const std::shared_ptr<Entity>& entity);
  // A new empty list of matches (an empty vector: nothing is allocated for it).
  std::vector<std::shared_ptr<Match>> FindMatches();
  bool HasArrivingEntities() const { return !arrivingEntities.empty(); }
  // Ends every listed entity's swap, then empties the list.
  void CleanupArrivingEntities();

 private:
  GAME_INJECT(Controller, events)
};

GAME_TYPE_NAME(ArrivingSystem, "ArrivingSystem")
