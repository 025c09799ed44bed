#pragma once
// The tournaments as the shell asks about them. Bindings are keyed by these classes;
// tournaments derives the real models. On their own they stand for "no tournament":
// requirements never met, no rank, nothing to refresh.
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/timeout_behaviour_type.h"

class TournamentModel {
 public:
  virtual ~TournamentModel() = default;
  virtual void Initialize() {}
  // The social-network requirement is met and the tournament's feature is unlocked.
  virtual bool MeetsMinimumRequirements() const { return false; }
  // Refreshes the cached state from the game server after the delay; null when nothing runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshModelFromBackend(float /*delaySeconds*/,
                                                                         TimeoutBehaviourType /*timeout*/) {
    return nullptr;
  }
};

class WeeklyTournamentModel : public TournamentModel {
 public:
  // 1-based position of the player, 0 when not in the list.
  virtual int GetMainPlayerRank() const { return 0; }
};

GAME_TYPE_NAME(TournamentModel, "TournamentModel")
GAME_TYPE_NAME(WeeklyTournamentModel, "WeeklyTournamentModel")
