#pragma once
// What the economy's commands report to telemetry. Bound under these classes; telemetry
// derives the real ones. On their own they send nothing.
#include <cstdint>
#include <string>

#include "economy/player/economy_tracking_calls.h"
#include "engine/runtime/type_name.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/tracking_and_social_services.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"
#include "shell/types/tournament_mode.h"

// The round tracker's start- and end-of-round events with the facts of the round's
// tournament mode (telemetry runs the mode's own tracking command).
class TournamentRoundTracking {
 public:
  virtual ~TournamentRoundTracking() = default;
  virtual void SendSoR(TournamentMode /*mode*/) {}
  virtual void SendEoR(TournamentMode /*mode*/, const IngameStatisticsModel& /*statistics*/) {}
};

GAME_TYPE_NAME(TournamentRoundTracking, "TournamentRoundTracking")
