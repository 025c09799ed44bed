#pragma once
// Resolves found matches: a swap trigger fires its active piece; any other match hits
// each of its pieces with their neighbours, plays the cascade's match sound and counts
// the cascade. In this game no match is ever found, so only library features call it.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/hit_entity.h"

class ProcessMatchesSystem : public Controller {
 public:
  HitEntity* hitEntity = nullptr;
  Sounds* sounds = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;
  TrackingData* trackingData = nullptr;

  void ProcessMatches(const std::vector<std::shared_ptr<Match>>& matches);

 private:
  GAME_INJECT(Controller, hitEntity, sounds, round, events, trackingData)
};

GAME_TYPE_NAME(ProcessMatchesSystem, "ProcessMatchesSystem")
