/*
 * Runs the weekly tournament page and its rows. A rebuild updates the send-lives bar, then starts
 * a coroutine that runs a table command; that command supplies the list of players and a filled
 * row for each entry it is given. A row draws itself from its player model and hands taps back to
 * the page, which opens the profile popup through another command. The page listens to the
 * tournament model from its configuration until it is destroyed.
 */
#include "tournaments/weekly/weekly_tournament_root.h"

#include "engine/core/game_object.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/helpers/text_utils.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "shell/localization/localization_service.h"
#include "tournaments/weekly/wt_profile_info.h"

namespace {
// Gives null when the entry is null or of another model type, so callers must check it. The
// pointer is borrowed and lasts only as long as the entry's object.
const GameWeeklyTournamentPlayerModel* GameRow(const std::shared_ptr<WeeklyTournamentPlayerModel>& entry) {
  return dynamic_cast<const GameWeeklyTournamentPlayerModel*>(entry.get());
}
}  // namespace

// Rows.

void WeeklyPlayerCellController::Start() {
  // Without the flag, a second Start would add a second listener and one tap would open the
  // profile twice.
  if (_wired || !_cellInteractionButton) return;
  _wired = true;
  // The listener tests this reference when the tap comes, since the row may be gone by then.
  auto self = engine::Ref<WeeklyPlayerCellController>(this);
  BlockInputEngineExtensions::AddClickListener(*_cellInteractionButton, [self] {
    if (self) self->OnCellInteraction();
  });
}

// Points the avatar cache at the new player before redrawing. A UserId of 42 gives the key fb_42.
// Configure is also called when there is no user, so that a recycled row does not keep the
// previous player's key.
void WeeklyPlayerCellController::SetWeeklyTournamentPlayerModel(std::shared_ptr<WeeklyTournamentPlayerModel> entry) {
  if (_userImageCache && WeeklyTournamentRoot && WeeklyTournamentRoot->ImageCacheService) {
    std::optional<std::string> id;
    if (entry && entry->FacebookUserData) id = "fb_" + entry->FacebookUserData->UserId;
    _userImageCache->Configure(WeeklyTournamentRoot->ImageCacheService, id);
  }
  SetUserAndUpdateView(std::move(entry));
}

void WeeklyPlayerCellController::SetUserAndUpdateView(std::shared_ptr<WeeklyTournamentPlayerModel> entry) {
  _playerModel = std::move(entry);
  OnDataChanged();
}

// No user means false. Otherwise a blank id means the row made by GetPlayersToSpawn, and for other
// ids the stored model decides. Since that last step reads _playerModel and not the argument, pass
// the user of that same model.
bool WeeklyPlayerCellController::IsMainPlayer(const std::optional<FacebookUserData>& user) const {
  if (!user) return false;
  if (user->UserId.empty()) return true;  // the logged-out own row
  return _playerModel && WeeklyTournamentRoot && WeeklyTournamentRoot->FacebookManager &&
         _playerModel->IsMainPlayer(*WeeklyTournamentRoot->FacebookManager);
}

// Redraws the row from the stored model, so the model must be set first. Each widget is tested
// before use, which lets a row work with some of them unbound.
void WeeklyPlayerCellController::OnDataChanged() {
  if (!_playerModel) return;
  const int rank = _playerModel->Rank;
  const auto* sprites = WeeklyTournamentRoot ? WeeklyTournamentRoot->CellSprites.get() : nullptr;
  if (auto* mapping = BaseCellUtils::GetCellBackgrounds(rank, IsMainPlayer(_playerModel->FacebookUserData), sprites)) {
    ConfigureBackgroundSprite(mapping->CellBgImage);
    if (_rankingBg) _rankingBg->sprite = mapping->CellPositionImage;
  }
  if (_rankingTxt) {
    // Rank 2, for example, gives #2 in the silver colour; from rank 4 on the basic colour is used.
    _rankingTxt->color = rank == 1 ? _userGold : rank == 2 ? _userSilver : rank == 3 ? _userBronze : _userBasic;
    _rankingTxt->text = "#" + std::to_string(rank);
  }
  if (_rankingReward) {
    // The medal has to be switched both ways because rows are reused: one that showed rank 2 may
    // next show rank 9.
    _rankingReward->gameObject().SetActive(rank < 4);
    if (rank < 4) _rankingReward->sprite = RankingPlaceSprite(rank);
  }
  // Level and score exist only on the game's own player model, so for another type these two texts
  // are left alone.
  if (const auto* row = GameRow(_playerModel)) {
    if (_userLvlTxt) _userLvlTxt->text = std::to_string(row->BackendPlayerData.Level);
    if (_userScoreTxt) TextUtils::FormatScore(*_userScoreTxt, row->WeekHighscore());
  }
  if (_playerModel->FacebookUserData && _userNameTxt) _userNameTxt->text = _playerModel->FacebookUserData->Name;
  if (_debugFacebookIdText) _debugFacebookIdText->text.clear();
}

void WeeklyPlayerCellController::NameAfter(const std::shared_ptr<WeeklyTournamentPlayerModel>& entry) {
  gameObject().AssignName("Player_", entry && entry->FacebookUserData ? std::string_view(entry->FacebookUserData->UserId)
                                                                        : std::string_view());
}

// Passes along the sprite the row is showing now, so the popup can use the same picture. It stays
// null if the row has no image.
void WeeklyPlayerCellController::OnCellInteraction() {
  if (!WeeklyTournamentRoot || !_playerModel) return;
  std::shared_ptr<const engine::Sprite> avatar;
  if (_userImageCache && _userImageCache->image) avatar = _userImageCache->image->sprite;
  WeeklyTournamentRoot->ShowProfile(_playerModel, avatar);
}

// The table.

std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> RebuildWeeklyTournamentTableAsyncCommand::GetPlayersToSpawn() {
  // Logged-in players get the full sorted list. Otherwise the table holds a single row, built
  // below for the local player.
  if (_facebookManager && _facebookManager->IsLoggedIn() && _wtModel) return _wtModel->GetAllSortedPlayerModels();
  // UserId is deliberately not filled in: IsMainPlayer takes a blank id as the sign of the own
  // row, which decides its background.
  FacebookUserData you;
  you.Name = you.FirstName = you.LastName = L::Format("label_you");
  WtResponseData::BackendPlayerData row;
  // The row keeps its default values if the model is null or of another type.
  if (auto* game = dynamic_cast<GameWeeklyTournamentModel*>(_wtModel.get())) row = game->CreateMainPlayerBackendData();
  auto own = std::make_shared<GameWeeklyTournamentPlayerModel>(you, row);
  // As the only row it comes first, so it is drawn as #1 with the gold colour and medal.
  own->Rank = 1;
  return {own};
}

// Reuses a row if the table has one, else copies the blueprint; the result is null if there is no
// blueprint or the copy fails. Configure must come before the model is set, because setting it
// already reads the page for the image cache and the sprites.
engine::TableViewCell* RebuildWeeklyTournamentTableAsyncCommand::SpawnPlayerCell(
    engine::TableView& table, const std::shared_ptr<WeeklyTournamentPlayerModel>& entry, int row) {
  auto blueprint = Configuration.BlueprintPlayerCell.As<WeeklyPlayerCellController>();
  if (!blueprint) return nullptr;
  // The cast is unchecked, so the reuse identifier must belong to this cell type alone.
  WeeklyPlayerCellController* cell =
      static_cast<WeeklyPlayerCellController*>(table.GetReusableCell(blueprint->reuseIdentifier));
  if (!cell) {
    auto copy = engine::Instantiate(blueprint->gameObject());
    cell = copy ? copy->GetComponent<WeeklyPlayerCellController>().Get() : nullptr;
    if (!cell) return nullptr;
    // Only new copies need injection; a recycled row went through it when it was made.
    if (_injector) _injector->Inject(*cell);
  }
  cell->Configure(Configuration.TournamentSceneRoot.As<WeeklyTournamentRoot>(), row);
  cell->SetWeeklyTournamentPlayerModel(entry);
  cell->NameAfter(entry);
  return cell;
}

// The page.

void WeeklyTournamentRoot::OnPlayPressed() {
  // This test has to come before the page is locked, or the page would stop taking input with no
  // round starting.
  if (!_commandFactory) return;
  if (!(GameFeatures && GameFeatures->IsUnlocked(GameFeature::BoostSelection)) && _canvasGroup)
    _canvasGroup->interactable = false;  // the round starts at once: no second tap
  // Boost selection for the weekly mode once it is unlocked, else the boosts-locked round.
  _commandFactory->Get<PlayTournamentCommand>()->ExecuteAsync(::TournamentMode::Weekly, false);
}

// The listener doubles as the mark that setup is done, so repeated calls add neither a second
// model listener nor a second button listener. With no model yet nothing is wired, and a later
// call can still do it.
void WeeklyTournamentRoot::ConfigureTournamentSpecific() {
  if (!_wtModel || _modelListener) return;
  auto self = engine::Ref<WeeklyTournamentRoot>(this);
  _modelListener = std::make_unique<Callback<>>([self] {
    if (self) self->OnModelChanged();
  });
  _wtModel->ModelChangedSignal.AddListener(*_modelListener);
  if (_sendLivesButton)
    BlockInputEngineExtensions::AddClickListener(*_sendLivesButton, [self] {
      if (self) self->OnSendLivesButtonTapped();
    });
}

// The bar is updated before the table is built, since it decides how much height the table gets.
// The first-rebuild flag is cleared last because BuildActiveView passes it into the table
// configuration.
void WeeklyTournamentRoot::RebuildView() {
  TournamentSceneRoot::RebuildView();
  UpdateLivesSendCell();
  StartCoroutine(BuildActiveView(engine::Ref<WeeklyTournamentRoot>(this)).Share());
  _firstRebuild = false;
}

// Takes the page as a reference by value, so the coroutine holds its own copy and can test it
// before touching the page.
engine::Coroutine WeeklyTournamentRoot::BuildActiveView(engine::Ref<WeeklyTournamentRoot> self) {
  if (!self || !self->_playersTableView || !self->_commandFactory) co_return;
  auto config = self->BuildTableConfiguration(engine::Ref<engine::TableViewCell>(self->_blueprintPlayerCell),
                                              self->_footerCell, self->_firstRebuild);
  auto command = self->_commandFactory->Get<RebuildWeeklyTournamentTableAsyncCommand>();
  self->_tableCommand = command;
  auto build = command->Execute(self->_playersTableView, std::move(config));
  co_yield build;
}

// Shows the bar if at least one tournament player is a friend whose send-life wait is over. With
// two friends at 120 and 0 seconds, the first is passed over and the second turns it on. Logged
// out, the bar is hidden.
void WeeklyTournamentRoot::UpdateLivesSendCell() {
  if (!_sendLivesCell) return;
  bool show = false;
  if (FacebookManager && FacebookManager->IsLoggedIn() && _wtModel) {
    const auto& friends = FacebookManager->MainUserFriends();
    for (const auto& entry : _wtModel->GetAllSortedPlayerModels()) {
      const auto* row = GameRow(entry);
      if (!row || !entry->FacebookUserData || !friends.contains(entry->FacebookUserData->UserId)) continue;
      if (row->BackendPlayerData.SendLifeCapRemainingSeconds() <= 0) {
        show = true;
        break;
      }
    }
  }
  _sendLivesCell->SetActive(show);
  // The bar reaches up to 104, so 110 keeps the last row clear of it. LayoutCells must follow, as
  // the new value takes effect there.
  _tableBottom = show ? 110.f : 12.f;
  LayoutCells();
}

void WeeklyTournamentRoot::OnSendLivesButtonTapped() {
  if (_commandFactory)
    _commandFactory->Get<ShowMultiFriendSelectorAsyncCommand>()->ExecuteAsync(MultiFriendSelectorType::Send, std::nullopt);
}

void WeeklyTournamentRoot::ShowProfile(std::shared_ptr<WeeklyTournamentPlayerModel> entry,
                                       std::shared_ptr<const engine::Sprite> avatar) {
  if (_commandFactory) _commandFactory->Get<ShowWTProfileInfoAsyncCommand>()->ExecuteAsync(std::move(entry), std::move(avatar));
}

// The signal was given the listener object itself, so it must be removed there before reset
// destroys it.
void WeeklyTournamentRoot::OnDestroy() {
  TournamentSceneRoot::OnDestroy();
  if (_wtModel && _modelListener) _wtModel->ModelChangedSignal.RemoveListener(*_modelListener);
  _modelListener.reset();
}
