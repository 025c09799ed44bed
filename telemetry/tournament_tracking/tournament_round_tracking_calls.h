#pragma once
// The economy's round tracking on the per-mode commands: each call makes the round's
// mode's command (team battle, league, otherwise weekly) and runs it; a mode other than
// the three fails with an argument-out-of-range error naming "tournamentMode".
#include <memory>

#include "economy/neighbours/telemetry_calls.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"

class TournamentRoundTrackingCalls final : public TournamentRoundTracking, public Injection::Injectable {
 public:
  void SendSoR(TournamentMode mode) override;
  void SendEoR(TournamentMode mode, const IngameStatisticsModel& statistics) override;

  // The mode's command, fresh from the factory.
  static std::shared_ptr<SendTournamentTrackingCalls> CommandFor(CommandFactory& factory, TournamentMode mode);

 private:
  std::shared_ptr<CommandFactory> _commandFactory;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

GAME_TYPE_NAME(TournamentRoundTrackingCalls, "TournamentRoundTrackingCalls")
