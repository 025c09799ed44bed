/*
 * Copies the caller's boost list before starting the settlement coroutine, since that list need
 * not outlive this call.
 */
#include "round/handover/round_settlement.h"

std::shared_ptr<engine::RoutineHandle> StartOfRoundUpdateCommand::ExecuteAsync(
    TournamentMode tournamentMode, const std::vector<BoostType>* enabledBoosts) {
  std::vector<BoostType> boosts = enabledBoosts ? *enabledBoosts : std::vector<BoostType>{};
  return StartCoroutine(settlement->StartOfRound(tournamentMode, std::move(boosts)));
}
