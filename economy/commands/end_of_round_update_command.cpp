/*
 * Reports a finished round to the game server and applies the answer. EndOfRoundUpdateCommand
 * picks one of four commands by game mode and tournament mode and waits for its routine. The three
 * tournament commands build a call from the round's figures and the player's level and average,
 * wait for it, sort out failures, then update the models and send the round tracking. The mission
 * command only sends rewards and records whether that worked. The player must already carry the
 * round's own transaction when these routines start, because level and average are read from it at
 * that moment.
 */
#include "economy/commands/end_of_round_update_command.h"

#include "economy/commands/game_setup_update_command.h"
#include "economy/player/round_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/logging/zyn_debug.h"

namespace {
template <class T>
std::shared_ptr<T> Self(T* command) {
  // An owning pointer to the command, which must itself be held by a shared_ptr. The routines
  // below take it so that the command and its injected services outlive their waits.
  return std::static_pointer_cast<T>(command->shared_from_this());
}

// The resynchronisation after an error answer; runs on by itself.
void Resynchronize(BaseCommand& command) {
  // The handle is dropped, so the calling routine ends without waiting for the set-up.
  command.commandFactory()->Get<GameSetupUpdateCommand>()->ExecuteAsync(TimeoutBehaviourType::Wait);
}

void RequireStatistics(const std::shared_ptr<IngameStatisticsModel>& statistics) {
  if (!statistics || !statistics->GameConfigurationModel) throw engine::ArgumentNullException("statisticsModel");
}
}  // namespace

// Copies the figures by value, so later changes to the statistics do not reach them.
EndOfRoundStatistics EndOfRoundFigures(const IngameStatisticsModel& s) {
  EndOfRoundStatistics figures;
  figures.TotalExperience = s.TotalExperience();
  figures.ScoreWithLevelBonus = s.ScoreWithLevelBonus;
  figures.TotalGemsRemoved = s.TotalGemsRemoved();
  figures.ObtainedCoins = s.ObtainedCoins;
  figures.BombsDissolved = s.BombsDissolved;
  figures.TimeDissolved = s.TimeDissolved;
  figures.ColorsDissolved = s.ColorsDissolved;
  figures.BlackHolesDissolved = s.BlackHolesDissolved;
  figures.SuperCubesDissolved = s.SuperCubesDissolved;
  figures.PlasmaDiamondsDissolved = s.PlasmaDiamondsDissolved;
  figures.MagicDiamondsDissolved = s.MagicDiamondsDissolved;
  return figures;
}

engine::RoutinePtr EndOfRoundUpdateCommand::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  // The lambda captures nothing and takes its data as parameters, because parameters are copied
  // into the coroutine frame while captures would die with the temporary lambda at the first
  // suspension. The other Run methods here follow the same pattern.
  return [](std::shared_ptr<EndOfRoundUpdateCommand> self,
            std::shared_ptr<IngameStatisticsModel> statistics) -> engine::Coroutine {
    RequireStatistics(statistics);
    const GameConfigurationModel& config = *statistics->GameConfigurationModel;
    CommandFactory& factory = *self->commandFactory();
    // A round outside Normal mode takes the mission path and leaves before the promotion trigger
    // and the tournament mode are looked at.
    if (config.Mode() != GameMode::Normal) {
      co_yield factory.Get<MissionEorUpdateCommand>()->Run(statistics);
      co_return;
    }
    self->_promotionManager->CheckForEnqueuablePromotionForTrigger(PromoTrigger::AfterOneRound);
    switch (config.GetTournamentMode()) {
      case TournamentMode::TeamBattle:
        co_yield factory.Get<TbEndOfRoundUpdateCommand>()->Run(statistics);
        break;
      case TournamentMode::GlobalTournament:
        // The qualification is waited for before the end-of-round call is even created, so that
        // call is built from the state after it. A null routine means there is nothing to wait
        // for.
        if (self->_globalTournamentModel->NeedsQualificationBeforeEoR()) {
          if (auto qualification = self->_globalTournamentModel->RequestQualification(statistics->ScoreWithLevelBonus))
            co_yield qualification;
        }
        co_yield factory.Get<GtEndOfRoundUpdateCommand>()->Run(statistics);
        break;
      case TournamentMode::Weekly:
        co_yield factory.Get<WtEndOfRoundUpdateCommand>()->Run(statistics);
        break;
      // A tournament mode without a command of its own raises an error that carries its number,
      // instead of silently dropping the round.
      default:
        throw engine::ArgumentOutOfRangeException(
            "statisticsModel", "Specified argument was out of the range of valid values.\nActual value was " +
                                   std::to_string(static_cast<int>(config.GetTournamentMode())) + ".");
    }
  }(Self(this), std::move(statistics))
             .Share();
}

engine::RoutinePtr WtEndOfRoundUpdateCommand::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  return [](std::shared_ptr<WtEndOfRoundUpdateCommand> self,
            std::shared_ptr<IngameStatisticsModel> statistics) -> engine::Coroutine {
    IMainPlayer& player = *self->_mainPlayer;
    // Level and average are read now, after the round's own transaction.
    auto call = std::make_shared<WeeklyTournamentEndOfRoundCall>(EndOfRoundFigures(*statistics), player.Level(),
                                                                 player.AverageScore());
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    const auto& response = call->Response();
    // The two known codes, 409 and 404, are picked out before the general error test, so they end
    // with a warning and start no resynchronisation.
    if (response.ResponseCode == ConflictWhileUpdatingHighscore) {
      ZynDebug::LogWarning("", "Response code error: The highscore record update failed");
      co_return;
    }
    if (response.ResponseCode == UserDoesntHaveHightscoreRecordCode) {
      ZynDebug::LogWarning("", "Response code error: The user does not have a highscore record");
      co_return;
    }
    // Must come before the error test: a merged call has no answer and would otherwise
    // resynchronise like an error.
    if (response.WasMerged) co_return;
    if (call->IsError()) {
      Resynchronize(*self);
      co_return;
    }
    auto answer = call->ParseResponse();
    // The server's level, experience and highscores go to the player in one transaction. Tracking
    // and the success flag follow only after it.
    UpdateFromGameStateTransaction::GameState state;
    state.Level = answer.Level;
    state.Experience = answer.Xp;
    state.AllTimeHighscore = answer.AllTimeHighscore;
    state.WeekHighscore = answer.WeekHighscore;
    UpdateFromGameStateTransaction update(state, "EoR Backend Response");
    player.ExecuteTransaction(update);
    self->_tournamentRoundTracking->SendEoR(TournamentMode::Weekly, *statistics);
    self->Successful = true;
  }(Self(this), std::move(statistics))
             .Share();
}

engine::RoutinePtr GtEndOfRoundUpdateCommand::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  return [](std::shared_ptr<GtEndOfRoundUpdateCommand> self,
            std::shared_ptr<IngameStatisticsModel> statistics) -> engine::Coroutine {
    // Cleared first, so that the merged and error exits below leave it false.
    self->Successful = false;
    IMainPlayer& player = *self->_mainPlayer;
    auto call = std::make_shared<GlobalTournamentEndOfRoundCall>(EndOfRoundFigures(*statistics), player.Level(),
                                                                 player.AverageScore());
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    if (call->Response().WasMerged) co_return;
    if (call->IsError()) {
      Resynchronize(*self);
      co_return;
    }
    auto answer = call->ParseResponse();
    // Only experience is set for the player here; the tournament score goes to the tournament
    // model instead, and level and highscores are not filled in.
    UpdateFromGameStateTransaction::GameState state;
    state.Experience = answer.Xp;
    UpdateFromGameStateTransaction update(state, "GT EoR Backend Response");
    player.ExecuteTransaction(update);
    self->_globalTournamentModel->SetHighscore(answer.Score);
    self->_tournamentRoundTracking->SendEoR(TournamentMode::GlobalTournament, *statistics);
    self->Successful = true;
  }(Self(this), std::move(statistics))
             .Share();
}

// Gives the call a battle id only when there is a usable one: an empty id counts as none, just
// like a battle that still needs qualification.
std::optional<std::string> TbEndOfRoundUpdateCommand::GetBattleId() const {
  if (_teamBattleModel->GetState() == TeamBattleModel::State::NeedsQualification) return std::nullopt;
  std::string id = _teamBattleModel->BattleId();
  if (id.empty()) return std::nullopt;
  return id;
}

engine::RoutinePtr TbEndOfRoundUpdateCommand::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  return [](std::shared_ptr<TbEndOfRoundUpdateCommand> self,
            std::shared_ptr<IngameStatisticsModel> statistics) -> engine::Coroutine {
    IMainPlayer& player = *self->_mainPlayer;
    auto call = std::make_shared<TeamBattleEndOfRoundCall>(EndOfRoundFigures(*statistics), player.Level(),
                                                           player.AverageScore(), self->GetBattleId(),
                                                           statistics->ScoreWithTBCharmAndTeamBonus);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    // No merged test: a merged call has no answer and resynchronises like an error.
    if (call->IsError()) {
      Resynchronize(*self);
      co_return;
    }
    // The answer goes to the team battle updates rather than into a player transaction as in the
    // other two tournament commands.
    self->_teamBattleUpdates->UpdateFromEoRCall(call->ParseResponse());
    self->_tournamentRoundTracking->SendEoR(TournamentMode::TeamBattle, *statistics);
    self->Successful = true;
  }(Self(this), std::move(statistics))
             .Share();
}

engine::RoutinePtr MissionEorUpdateCommand::Run(std::shared_ptr<IngameStatisticsModel> statistics) {
  return [](std::shared_ptr<MissionEorUpdateCommand> self,
            std::shared_ptr<IngameStatisticsModel> statistics) -> engine::Coroutine {
    self->Successful = false;
    // Only the special mission's coins and gold are sent; score and experience take no part in
    // this call.
    RewardsDelta rewards;
    rewards.CoinsDelta = statistics->SpecialMissionRewardCoins;
    rewards.GoldDelta = statistics->SpecialMissionRewardGold;
    auto call = std::make_shared<MissionEoRCall>(rewards);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    // An error shows up only in this flag; unlike the tournament commands, this one starts no
    // resynchronisation.
    self->Successful = !call->IsError();
  }(Self(this), std::move(statistics))
             .Share();
}
