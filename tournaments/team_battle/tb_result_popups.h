/*
 * Declares the two popup roots and the commands that open them. Commands pass figures to the roots
 * through Configure, and the roots write them to labels that may be unbound. Injected services
 * stay private: the HUD's view model, the battle model and the battle configuration.
 */
#pragma once
// The team battle's result popup (the results applied and saved before it shows) and the
// jackpot information.
#include <memory>
#include <vector>

#include "engine/ui/label.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/base_async_command.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/view_model_controller.h"
#include "tournaments/models/team_battle_model.h"

// A forward declaration is enough for the Ref held below.
class TeamBattleTeamSelectionAnimationController;

class TbEndOfTournamentRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(TbEndOfTournamentRoot)
 public:
  enum class ScreenState : int { Lost = 0, Won = 1 };

  engine::Ref<engine::GameObject> _stateLost, _stateWon;
  // Header
  engine::Ref<engine::Label> _headerText, _wonText;
  // FX
  std::vector<engine::Ref<engine::GameObject>> _wonEffects;
  // Header Banner
  engine::Ref<TeamBattleTeamSelectionAnimationController> _selectTeamController;
  // Team Scores
  engine::Ref<engine::Label> _blueTeamScoreText, _redTeamScoreText;
  // Jackpot Info
  engine::Ref<engine::Label> _jackpotGoldText, _jackpotCoinsText, _goldRewardText, _coinsRewardText;

  void Configure(const TeamBattleTournamentResults& results);
  void SetScreenState(ScreenState state);
  // Refreshes the HUD's coins and gold first.
  void Dismiss() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  // May be null; Dismiss then skips the refresh and still closes.
  std::shared_ptr<ViewModelController> _viewModelC;
  GAME_INJECT(ModalSceneRoot, _viewModelC)
};

class ShowTbEndOfTournamentAsyncCommand final : public AsyncCommand {
 public:
  // Running this settles the tournament as well as showing it, so it can't serve to reopen the
  // popup.
  engine::RoutinePtr Run() override;

 private:
  // Held by its base type; Run needs a GameTeamBattleModel and does nothing with another.
  std::shared_ptr<TeamBattleModel> _tbModel;
  GAME_INJECT(AsyncCommand, _tbModel)
};

class JackpotInfoRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(JackpotInfoRoot)
 public:
  engine::Ref<engine::Label> _goldRewardText, _coinsRewardText, _goldIncrementText, _coinsIncrementText;

  void Configure(const TeamBattleJackpot& jackpot);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_goldRewardText", _goldRewardText, false);
    visit("_coinsRewardText", _coinsRewardText, false);
    visit("_goldIncrementText", _goldIncrementText, false);
    visit("_coinsIncrementText", _coinsIncrementText, false);
  }

 private:
  // Supplies the increments only; the jackpot amounts come with Configure.
  std::shared_ptr<TeamBattleConfiguration> _configuration;
  GAME_INJECT(ModalSceneRoot, _configuration)
};

class ShowJackpotInfoAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const TeamBattleJackpot& jackpot);
};

// Lists the enumerators by hand, so a new screen state has to be added here too.
GAME_ENUM(TbEndOfTournamentRoot::ScreenState, GAME_ENUM_VALUE(Lost), GAME_ENUM_VALUE(Won))
GAME_TYPE_NAME(TbEndOfTournamentRoot, "TbEndOfTournamentRoot")
GAME_TYPE_NAME(ShowTbEndOfTournamentAsyncCommand, "ShowTbEndOfTournamentAsyncCommand")
GAME_TYPE_NAME(JackpotInfoRoot, "JackpotInfoRoot")
GAME_TYPE_NAME(ShowJackpotInfoAsyncCommand, "ShowJackpotInfoAsyncCommand")
