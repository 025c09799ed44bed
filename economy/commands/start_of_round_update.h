#pragma once
// A round's start (the work of StartOfRoundUpdateCommand): the life and the boosts come off
// the player at once, then the start call goes to the game server and its stocks are
// taken. Everything up to the call runs in the routine's first step.
#include <memory>
#include <vector>

#include "economy/backend/backend.h"
#include "economy/neighbours/telemetry_calls.h"
#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "round/model/boost_type.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/settings/game_features.h"
#include "shell/types/tournament_mode.h"

class StartOfRoundUpdate : public BaseAsyncCommand {
 public:
  // Funnel steps are tracked up to this level.
  static constexpr std::int32_t FunnelTrackingMaxLevel = 15;
  // With exactly this many lives the server's life timer is reset first.
  static constexpr std::int32_t FullLives = 5;
  static constexpr const char* ResponseReason = "EoR Backend Response";

  engine::RoutinePtr Run(TournamentMode tournamentMode, std::vector<BoostType> enabledBoosts);

 private:
  static engine::Coroutine Body(std::shared_ptr<StartOfRoundUpdate> self, TournamentMode mode,
                                std::vector<BoostType> boosts);

  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<TournamentTracking> _tournamentTracking;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  std::shared_ptr<TournamentRoundTracking> _tournamentRoundTracking;
  GAME_INJECT(BaseAsyncCommand, _mainPlayer, _backend, _tournamentTracking, _gameFeatures, _funnelTracking,
              _trackingCalls, _tournamentRoundTracking)
};

GAME_TYPE_NAME(StartOfRoundUpdate, "StartOfRoundUpdate")
