/*
 * Declares a dispatching command and four commands that make one kind of backend call each. The
 * dispatcher yields the chosen command's Run routine, so its own routine ends after that one. The
 * outcome of a call is left in the chosen command's Successful flag, which is settled only when
 * the routine has ended and which the dispatcher does not read.
 */
#pragma once
// The end-of-round call of the round's mode, started by the finish commands and not waited
// for: a special mission's rewards call, or the tournament mode's end-of-round call whose
// answer sets the player (an error answer resynchronises through the game set-up).
#include <memory>

#include "economy/backend/backend.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/neighbours/telemetry_calls.h"
#include "economy/neighbours/tournament_updates.h"
#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/tournament_models.h"

// The call's view of the round's statistics.
EndOfRoundStatistics EndOfRoundFigures(const IngameStatisticsModel& statistics);

// Chooses the command for the round and makes no backend call itself. The statistics must be
// present and carry a game configuration, otherwise Run throws ArgumentNullException.
class EndOfRoundUpdateCommand : public BaseAsyncCommand {
 public:
  // Starts Run as a coroutine of its own. FinishGame::HandOver ignores the handle, so the main
  // screen does not wait for the server.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<IngameStatisticsModel> statistics) {
    return StartCoroutine(Run(std::move(statistics)));
  }
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);

 private:
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<TeamBattleModel> _teamBattleModel;
  std::shared_ptr<IPromotionManager> _promotionManager;
  GAME_INJECT(BaseAsyncCommand, _globalTournamentModel, _teamBattleModel, _promotionManager)
};

class WtEndOfRoundUpdateCommand : public BaseAsyncCommand {
 public:
  // Compared with the answer's response code; this and the conflict code below end the routine
  // with a warning only.
  static constexpr std::int64_t UserDoesntHaveHightscoreRecordCode = 404;
  static constexpr std::int64_t ConflictWhileUpdatingHighscore = 409;
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);
  // Becomes true last, after the player has been updated and the round tracked.
  bool Successful = false;

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<TournamentRoundTracking> _tournamentRoundTracking;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _tournamentRoundTracking)
};

class GtEndOfRoundUpdateCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);
  // Reset at the start of Run, and true again only when the answer has been applied.
  bool Successful = false;

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<TournamentRoundTracking> _tournamentRoundTracking;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _globalTournamentModel, _tournamentRoundTracking)
};

class TbEndOfRoundUpdateCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);
  // None while the battle still needs qualification.
  std::optional<std::string> GetBattleId() const;
  bool Successful = false;

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<TeamBattleModel> _teamBattleModel;
  // Receives the parsed answer of a successful call.
  std::shared_ptr<TeamBattleEndOfRoundUpdates> _teamBattleUpdates;
  std::shared_ptr<TournamentRoundTracking> _tournamentRoundTracking;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _teamBattleModel, _teamBattleUpdates, _tournamentRoundTracking)
};

// Sends the special mission's coin and gold rewards, without touching the player or any tournament
// model.
class MissionEorUpdateCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics);
  // The plain opposite of the call's error state once Run has ended.
  bool Successful = false;

 private:
  std::shared_ptr<Backend> _backend;
  GAME_INJECT(BaseAsyncCommand, _backend)
};

GAME_TYPE_NAME(EndOfRoundUpdateCommand, "EndOfRoundUpdateCommand")
GAME_TYPE_NAME(WtEndOfRoundUpdateCommand, "WtEndOfRoundUpdateCommand")
GAME_TYPE_NAME(GtEndOfRoundUpdateCommand, "GtEndOfRoundUpdateCommand")
GAME_TYPE_NAME(TbEndOfRoundUpdateCommand, "TbEndOfRoundUpdateCommand")
GAME_TYPE_NAME(MissionEorUpdateCommand, "MissionEorUpdateCommand")
