#pragma once
// The economy's side of the round's hand-over: each start or finish runs on a new command
// of its own, made by the command factory. Bind under IRoundSettlement.
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "round/handover/round_settlement.h"

class RoundSettlement final : public IRoundSettlement, public Injection::Injectable {
 public:
  engine::RoutinePtr StartOfRound(TournamentMode tournamentMode, std::vector<BoostType> enabledBoosts) override;
  engine::RoutinePtr FinishNormalGame(std::shared_ptr<IngameStatisticsModel> statistics) override;
  engine::RoutinePtr FinishSpecialGame(std::shared_ptr<IngameStatisticsModel> statistics) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

GAME_TYPE_NAME(RoundSettlement, "RoundSettlement")
