#pragma once
// What the team-battle end of round hands to the team-battle model. Bound under this
// class; tournaments derive the real one. On its own it keeps nothing.
#include "economy/backend/end_of_round_calls.h"
#include "engine/runtime/type_name.h"

class TeamBattleEndOfRoundUpdates {
 public:
  virtual ~TeamBattleEndOfRoundUpdates() = default;
  // Merges the answer (battle, end, both teams) into the model and runs its post-update steps.
  virtual void UpdateFromEoRCall(const TeamBattleResponse& /*answer*/) {}
};

GAME_TYPE_NAME(TeamBattleEndOfRoundUpdates, "TeamBattleEndOfRoundUpdates")
