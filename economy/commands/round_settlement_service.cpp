/*
 * Forwards the start and the two endings of a round to commands that the factory supplies for each
 * call, returning their routines unchanged.
 */
#include "economy/commands/round_settlement_service.h"

#include "economy/commands/finish_game.h"
#include "economy/commands/start_of_round_update.h"

engine::RoutinePtr RoundSettlement::StartOfRound(TournamentMode tournamentMode, std::vector<BoostType> enabledBoosts) {
  return _commandFactory->Get<StartOfRoundUpdate>()->Run(tournamentMode, std::move(enabledBoosts));
}

engine::RoutinePtr RoundSettlement::FinishNormalGame(std::shared_ptr<IngameStatisticsModel> statistics) {
  // The leading :: is needed, because inside this method the plain name means the method itself.
  return _commandFactory->Get<::FinishNormalGame>()->Run(std::move(statistics));
}

engine::RoutinePtr RoundSettlement::FinishSpecialGame(std::shared_ptr<IngameStatisticsModel> statistics) {
  return _commandFactory->Get<::FinishSpecialGame>()->Run(std::move(statistics));
}
