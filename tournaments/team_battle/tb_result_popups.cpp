/*
 * Ends a team battle and shows the jackpot information, each through a modal scene. The end
 * command settles the tournament in the model first and keeps the returned results in its
 * coroutine, so the popup only displays figures that already count. Both commands then load their
 * scene additively, configure its root and wait on the modal, and both stop quietly if no root was
 * loaded.
 */
#include "tournaments/team_battle/tb_result_popups.h"

#include "engine/core/game_object.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/team_battle/team_battle_root.h"

using Color = TeamBattleTeam::Color;

namespace {
// A colour missing from the map scores zero. The lookup uses find because operator[] can't be
// called on a const map.
std::int32_t ScoreOf(const TeamBattleTournamentResults& results, Color color) {
  const auto it = results.TeamScores.find(color);
  return it == results.TeamScores.end() ? 0 : it->second;
}
}  // namespace

engine::RoutinePtr ShowTbEndOfTournamentAsyncCommand::Run() {
  // Handed to the coroutine as a parameter, so the command stays alive across the yields.
  auto self = std::static_pointer_cast<ShowTbEndOfTournamentAsyncCommand>(shared_from_this());
  return [](std::shared_ptr<ShowTbEndOfTournamentAsyncCommand> self) -> engine::Coroutine {
    // The results are applied through the concrete model, so the injected interface is cast. A
    // null model or one of another type ends the routine with nothing applied and nothing shown.
    auto* model = dynamic_cast<GameTeamBattleModel*>(self->_tbModel.get());
    if (!model) co_return;
    // Applied, rewarded and saved before anything shows.
    const TeamBattleTournamentResults results = model->ApplyTournamentResultsAndReset();
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<TbEndOfTournamentRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    // The results are applied by now, so a failed load costs the popup but not the reward.
    if (!load->LoadedSceneRoot()) co_return;
    load->LoadedSceneRoot()->Configure(results);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(self).Share();
}

void TbEndOfTournamentRoot::Configure(const TeamBattleTournamentResults& results) {
  // True puts the banner straight on its last frame instead of its first.
  if (_selectTeamController) _selectTeamController->SetupTeamSelection(results.WinningTeamColor, true);
  if (_blueTeamScoreText) _blueTeamScoreText->text = L::FormatNumber(ScoreOf(results, Color::Blue));
  if (_redTeamScoreText) _redTeamScoreText->text = L::FormatNumber(ScoreOf(results, Color::Red));
  // The jackpot and reward labels are written on a win only; a loss changes just the header, the
  // scores, the banner and the active objects.
  if (results.HasMainPlayerWon) {
    SetScreenState(ScreenState::Won);
    if (_headerText) _headerText->text = L::Format("tb_eot_header_won");
    if (_jackpotGoldText) _jackpotGoldText->text = "x" + L::FormatNumber(results.TotalJackpot.Gold);
    if (_jackpotCoinsText) _jackpotCoinsText->text = "x" + L::FormatNumber(results.TotalJackpot.Coins);
    if (_goldRewardText) _goldRewardText->text = "x" + L::FormatNumber(results.UserJackpot.Gold);
    if (_coinsRewardText) _coinsRewardText->text = "x" + L::FormatNumber(results.UserJackpot.Coins);
  } else {
    SetScreenState(ScreenState::Lost);
    if (_headerText) _headerText->text = L::Format("tb_eot_header_loser");
  }
}

void TbEndOfTournamentRoot::SetScreenState(ScreenState state) {
  // Both sides are set on each call, so the outcome doesn't depend on what the scene had active
  // before.
  const bool won = state == ScreenState::Won;
  if (_stateLost) _stateLost->SetActive(!won);
  if (_stateWon) _stateWon->SetActive(won);
  if (_wonText) _wonText->gameObject().SetActive(won);
  for (auto& effect : _wonEffects)
    if (effect) effect->SetActive(won);
}

void TbEndOfTournamentRoot::Dismiss() {
  if (_viewModelC) {
    _viewModelC->Update(ResourceType::Coins);
    _viewModelC->Update(ResourceType::Gold);
  }
  // Reached with or without a view model, so the popup closes either way.
  ModalSceneRoot::Dismiss();
}

void TbEndOfTournamentRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_stateLost", _stateLost, false);
  visit("_stateWon", _stateWon, false);
  visit("_headerText", _headerText, false);
  visit("_wonText", _wonText, false);
  visit("_selectTeamController", _selectTeamController, false);
  visit("_blueTeamScoreText", _blueTeamScoreText, false);
  visit("_redTeamScoreText", _redTeamScoreText, false);
  visit("_jackpotGoldText", _jackpotGoldText, false);
  visit("_jackpotCoinsText", _jackpotCoinsText, false);
  visit("_goldRewardText", _goldRewardText, false);
  visit("_coinsRewardText", _coinsRewardText, false);
}

void JackpotInfoRoot::Configure(const TeamBattleJackpot& jackpot) {
  if (_goldRewardText) _goldRewardText->text = "x" + std::to_string(jackpot.Gold);
  if (_coinsRewardText) _coinsRewardText->text = "x" + std::to_string(jackpot.Coins);
  // Without a configuration the increments come from a default entry, so the labels are still
  // written.
  const auto increment = _configuration ? _configuration->RewardsIncrement : TeamBattleConfiguration::RewardsEntry{};
  if (_goldIncrementText) _goldIncrementText->text = "+" + std::to_string(increment.Gold);
  if (_coinsIncrementText) _coinsIncrementText->text = "+" + std::to_string(increment.Coins);
}

std::shared_ptr<engine::RoutineHandle> ShowJackpotInfoAsyncCommand::ExecuteAsync(const TeamBattleJackpot& jackpot) {
  auto self = std::static_pointer_cast<BaseAsyncCommand>(shared_from_this());
  // The jackpot is copied into the coroutine frame, because the reference passed in need not
  // outlive the wait for the scene.
  return StartCoroutine([](std::shared_ptr<BaseAsyncCommand> self, TeamBattleJackpot jackpot) -> engine::Coroutine {
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<JackpotInfoRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    if (!load->LoadedSceneRoot()) co_return;
    load->LoadedSceneRoot()->Configure(jackpot);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(self, jackpot).Share());
}
