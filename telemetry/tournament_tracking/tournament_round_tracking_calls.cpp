/*
 * Passes the start and end of a round to the command of that round's mode. Both entry points first
 * check for a factory and then let CommandFor choose the command, so nothing is kept between the
 * two calls.
 */
#include "telemetry/tournament_tracking/tournament_round_tracking_calls.h"

#include "engine/runtime/exceptions.h"

std::shared_ptr<SendTournamentTrackingCalls> TournamentRoundTrackingCalls::CommandFor(CommandFactory& factory,
                                                                                    TournamentMode mode) {
  switch (mode) {
    case TournamentMode::TeamBattle: return factory.Get<TbSendTournamentTrackingCalls>();
    case TournamentMode::GlobalTournament: return factory.Get<GtSendTournamentTrackingCalls>();
    case TournamentMode::Weekly: return factory.Get<WtSendTournamentTrackingCalls>();
    default:
      throw engine::ArgumentOutOfRangeException(
          "tournamentMode", "Specified argument was out of the range of valid values.\nActual value was " +
                                std::to_string(static_cast<int>(mode)) + ".");
  }
}

void TournamentRoundTrackingCalls::SendSoR(TournamentMode mode) {
  // Without a factory the call is dropped before the mode is looked at, so an unknown mode throws
  // only when a factory is present.
  if (!_commandFactory) return;
  CommandFor(*_commandFactory, mode)->SendSoR();
}

void TournamentRoundTrackingCalls::SendEoR(TournamentMode mode, const IngameStatisticsModel& statistics) {
  if (!_commandFactory) return;
  CommandFor(*_commandFactory, mode)->SendEoR(statistics);
}
