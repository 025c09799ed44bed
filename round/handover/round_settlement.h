#pragma once
// How a round hands over to the economy: the round loader starts StartOfRoundUpdateCommand
// for a Normal round, the round flow starts FinishNormalGameAsyncCommand for a Normal round
// and FinishSpecialGameAsyncCommand for any other mode. The commands come from the command
// factory; their work is the economy's IRoundSettlement, bound in the application injector.
//
//   auto finish = commandFactory->Get<FinishNormalGameAsyncCommand>();
//   finish->ExecuteAsync(statistics);  // not waited for: it loads the main screen
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "round/handover/ingame_statistics_model.h"
#include "round/model/boost_type.h"
#include "shell/types/tournament_mode.h"

class IRoundSettlement {
 public:
  virtual ~IRoundSettlement() = default;
  // Takes the life and the boosts locally and reports the start to the game server.
  virtual engine::RoutinePtr StartOfRound(TournamentMode tournamentMode, std::vector<BoostType> enabledBoosts) = 0;
  // Applies the round to the player and missions, starts the end-of-round call and ends
  // with the main screen's load.
  virtual engine::RoutinePtr FinishNormalGame(std::shared_ptr<IngameStatisticsModel> statistics) = 0;
  // Does its work when called and returns the main screen's load.
  virtual engine::RoutinePtr FinishSpecialGame(std::shared_ptr<IngameStatisticsModel> statistics) = 0;
};

class StartOfRoundUpdateCommand : public BaseAsyncCommand {
 public:
  // A null list brings no boosts. The caller does not wait for the routine.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(TournamentMode tournamentMode,
                                                      const std::vector<BoostType>* enabledBoosts);

 private:
  std::shared_ptr<IRoundSettlement> settlement;
  GAME_INJECT(BaseAsyncCommand, settlement)
};

class FinishGameAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<IngameStatisticsModel> statistics) {
    return StartCoroutine(Run(std::move(statistics)));
  }
  virtual engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics) = 0;
  // A hook that changes nothing.
  static void AssureGameStatisticsConsistency(IngameStatisticsModel& /*statistics*/) {}

 protected:
  std::shared_ptr<IRoundSettlement> settlement;
  GAME_INJECT(BaseAsyncCommand, settlement)
};

class FinishNormalGameAsyncCommand final : public FinishGameAsyncCommand {
 public:
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics) override {
    return settlement->FinishNormalGame(std::move(statistics));
  }
};

class FinishSpecialGameAsyncCommand final : public FinishGameAsyncCommand {
 public:
  engine::RoutinePtr Run(std::shared_ptr<IngameStatisticsModel> statistics) override {
    return settlement->FinishSpecialGame(std::move(statistics));
  }
};

// What the main menu's end-of-round popups read of the last round: the finish commands
// set one and clear the other. Bound in the application injector under this class.
class TemporalNotificationData {
 public:
  std::shared_ptr<IngameStatisticsModel> EndOfRoundStatistics;
  std::shared_ptr<IngameStatisticsModel> SpecialMissionEndOfRoundStatistics;
};

GAME_TYPE_NAME(IRoundSettlement, "IRoundSettlement")
GAME_TYPE_NAME(StartOfRoundUpdateCommand, "StartOfRoundUpdateCommand")
GAME_TYPE_NAME(FinishGameAsyncCommand, "FinishGameAsyncCommand")
GAME_TYPE_NAME(FinishNormalGameAsyncCommand, "FinishNormalGameAsyncCommand")
GAME_TYPE_NAME(FinishSpecialGameAsyncCommand, "FinishSpecialGameAsyncCommand")
GAME_TYPE_NAME(TemporalNotificationData, "TemporalNotificationData")
