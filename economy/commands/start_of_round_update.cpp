/*
 * Applies a round's start to the local player first and reconciles with the game server
 * afterwards. The routine takes the costs in a transaction, reports the round and its boosts to
 * tracking, then waits for the start call that fits the tournament mode. A usable answer is
 * written back to the player in a second transaction.
 */
#include "economy/commands/start_of_round_update.h"

#include "economy/backend/round_calls.h"
#include "economy/commands/get_lives_command.h"
#include "economy/player/round_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "shell/neighbours/refresh_ads_commands.h"

engine::RoutinePtr StartOfRoundUpdate::Run(TournamentMode tournamentMode, std::vector<BoostType> enabledBoosts) {
  // The body is static and receives a shared pointer, which keeps the command and its injected
  // services alive across the wait.
  return Body(std::static_pointer_cast<StartOfRoundUpdate>(shared_from_this()), tournamentMode,
              std::move(enabledBoosts))
      .Share();
}

engine::Coroutine StartOfRoundUpdate::Body(std::shared_ptr<StartOfRoundUpdate> self, TournamentMode mode,
                                           std::vector<BoostType> boosts) {
  IMainPlayer& player = *self->_mainPlayer;
  // Read once, so the local transaction and the weekly start call agree even if the feature
  // unlocks meanwhile.
  const bool livesFlag = self->_gameFeatures->IsUnlocked(GameFeature::LifeConsumption);
  if (player.Level() <= FunnelTrackingMaxLevel) self->_funnelTracking->TrackStartRound(player.Level());

  // Started first so that its call stands in the queue ahead of the start call.
  if (player.Lives().Amount() == FullLives) self->commandFactory()->Get<GetLivesCommand>()->ExecuteAsync(0);

  StartOfRoundTransaction start(boosts, livesFlag);
  player.ExecuteTransaction(start);
  self->_tournamentTracking->IncrementRoundsPlayed(mode);

  if (mode != TournamentMode::Weekly && mode != TournamentMode::GlobalTournament && mode != TournamentMode::TeamBattle)
    throw engine::ArgumentOutOfRangeException(
        "tournamentMode", "Specified argument was out of the range of valid values.\nActual value was " +
                              std::to_string(static_cast<int>(mode)) + ".");
  self->_tournamentRoundTracking->SendSoR(mode);
  // One report per entry: a boost type listed twice is counted twice.
  for (const auto& boost : boosts) {
    self->_tournamentTracking->AddSpentBoost(boost.Base(), mode);
    self->_trackingCalls->TrackBoostUsage(boost.Base());
  }

  // The calls take the address of boosts, which lives in the coroutine frame and so outlasts the
  // request. Team battles pass true whatever the lives flag says; weekly rounds pass the flag
  // itself.
  std::shared_ptr<BaseStartOfRoundCall> call;
  if (mode == TournamentMode::GlobalTournament) call = std::make_shared<GlobalTournamentStartOfRoundCall>(&boosts);
  else if (mode == TournamentMode::TeamBattle) call = std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, true);
  else call = std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, livesFlag);
  co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);

  // After an error or a merged response the player keeps the values of the local transaction, and
  // no ad refresh follows.
  if (call->Response().WasMerged || call->IsError()) co_return;
  if (auto state = call->ParseResponse()) {
    UpdateFromGameStateTransaction::GameState update;
    update.Lives = state->Lives;
    update.Bombs = state->BombBoosts;
    update.Time = state->TimeBoosts;
    update.ColorSplash = state->ColorBoosts;
    update.BlackHoles = state->BlackHoleBoosts;
    update.SuperCubes = state->SuperCubeBoosts;
    UpdateFromGameStateTransaction transaction(update, ResponseReason);
    player.ExecuteTransaction(transaction);
  }
  // Also reached when the response gave no state to apply.
  self->commandFactory()->Get<RefreshInterstitialAdCommand>()->Execute();
}
