/*
 * Maps a tournament mode to the kind of its ending notification.
 */
#include "shell/neighbours/local_notifications.h"

#include "engine/runtime/exceptions.h"

LocalNotifications::Type LocalNotifications::GetTypeFromTournament(TournamentMode tournamentMode) {
  switch (tournamentMode) {
    case TournamentMode::Weekly:
    case TournamentMode::GlobalTournament:
    case TournamentMode::TeamBattle:
      // The offset ties both enums' numbering together: a mode valued 1 becomes 4, GtEnding.
      return static_cast<Type>(static_cast<int>(tournamentMode) + 3);
    default:
      throw engine::ArgumentOutOfRangeException("tournamentMode");
  }
}
