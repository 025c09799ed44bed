/*
 * Shows the league tournament as a player table, a qualification view or a locked view, chosen by
 * the model's state. ConfigureTournamentSpecific subscribes the page to model changes, and
 * RebuildView picks the view. For the table it starts a coroutine that runs the rebuild command,
 * which fills cells from the sorted players; once that is done, the main player's row is known and
 * the tutorial may start. Cells pass clicks back to the page, which opens popups through its
 * command factory. Listeners and coroutines hold a reference to the page and test it before use,
 * as the page may be gone by then.
 */
#include "tournaments/league/global_tournament_root.h"

#include "engine/core/game_object.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/helpers/text_utils.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/popups/popup_commands.h"
#include "shell/prompts/prompt_commands.h"
#include "tournaments/league/league_popups.h"

namespace {
using GtState = GameGlobalTournamentModel::GtState;

// A missing model, or one of another type, counts as Locked, so the page then shows its locked
// view.
GtState StateOf(const GlobalTournamentModel* model) {
  const auto* game = dynamic_cast<const GameGlobalTournamentModel*>(model);
  return game ? game->GetState() : GtState::Locked;
}

// The pointer leads into the model and is good only while the model lives; null means there are no
// rewards to read.
const GlobalTournamentRewards* RewardsOf(const GlobalTournamentModel* model) {
  const auto* game = dynamic_cast<const GameGlobalTournamentModel*>(model);
  return game ? &game->Rewards() : nullptr;
}

const GameGlobalTournamentPlayerModel* GameRow(const std::shared_ptr<GlobalTournamentPlayerModel>& player) {
  return dynamic_cast<const GameGlobalTournamentPlayerModel*>(player.get());
}
}  // namespace

// The cell.

void GtPlayerCellController::Start() {
  // A second Start would otherwise add the listeners again and one tap would open two popups.
  if (_wired) return;
  _wired = true;
  auto self = engine::Ref<GtPlayerCellController>(this);
  if (_playerInfoButton)
    BlockInputEngineExtensions::AddClickListener(*_playerInfoButton, [self] {
      // Page and player are read at the time of the click, so a reused cell opens the player it
      // shows now, not the one it was created for.
      if (self && self->_root) self->_root->ShowPlayerInfo(self->PlayerModel);
    });
  if (_rewardsInfoButton)
    BlockInputEngineExtensions::AddClickListener(*_rewardsInfoButton, [self] {
      if (self && self->_root) self->_root->ShowTournamentRewardsInfo();
    });
}

// Runs again whenever the table hands a cell back for another player. The rewards pointer is only
// tested for null and not kept, so it may point to a caller's local.
void GtPlayerCellController::Configure(engine::Ref<GlobalTournamentRoot> root,
                                       std::shared_ptr<GlobalTournamentPlayerModel> player,
                                       const std::vector<GlobalTournamentRewards::Reward>* rewards, int /*row*/) {
  _root = std::move(root);
  PlayerModel = std::move(player);
  if (!PlayerModel) return;
  const auto* data = GameRow(PlayerModel);
  const auto& user = PlayerModel->FacebookUserData;
  // Avatar: the chosen picture, or the social profile picture for Default.
  if (_avatarImage) {
    const ProfileImage picture = data ? data->BackendUserData.ProfileImage : ProfileImage::Default;
    if (picture != ProfileImage::Default) {
      _avatarImage->Configure(_root ? _root->ImageCacheService : nullptr, std::nullopt);
      // A chosen picture gets its sprite from the page's mapping, with no id given to the image
      // cache; without a mapping entry no sprite is set here.
      const auto* entry = _root && _root->_avatarMapping ? _root->_avatarMapping->GetEntry(picture) : nullptr;
      if (entry && _avatarImage->image) _avatarImage->image->sprite = entry->Sprite;
    } else {
      std::optional<std::string> id;
      // User "42" asks the cache for "fb_42"; a player without social data passes no id.
      if (user) id = "fb_" + user->UserId;
      _avatarImage->Configure(_root ? _root->ImageCacheService : nullptr, id);
    }
  }
  const int rank = PlayerModel->Rank;
  if (_rankLabel) {
    _rankLabel->color = rank == 1 ? _goldMaterial : rank == 2 ? _silverMaterial : rank == 3 ? _bronzeMaterial : _basicMaterial;
    _rankLabel->text = "#" + std::to_string(rank);
  }
  // Player data: a country without a flags entry keeps the flag shown before.
  if (_flagImage && _flags && data)
    if (const auto* flag = _flags->Find(data->BackendUserData.Country)) _flagImage->sprite = flag->FlagSprite;
  // Without a page or its social manager nobody counts as signed in, and the row shows the first
  // name.
  const bool signedIn = _root && _root->FacebookManager && PlayerModel->IsMainPlayer(*_root->FacebookManager);
  if (user && _nameLabel) _nameLabel->text = signedIn ? L::Format("label_you") : user->FirstName;
  if (_scoreLabel) TextUtils::FormatScore(*_scoreLabel, PlayerModel->Score());
  // Rewards.
  const bool hasRewards = rewards != nullptr;
  if (_rewardsInfoButton) _rewardsInfoButton->gameObject().SetActive(hasRewards);
  if (_rewardImage) {
    // Rank 1 uses sprite 0. The image is hidden for a rank below 1, a rank past the sprites or an
    // empty sprite, even when the position has rewards.
    const int index = rank - 1;
    const bool shown = hasRewards && index >= 0 && index < static_cast<int>(_rewardSprites.size()) && _rewardSprites[index];
    _rewardImage->gameObject().SetActive(shown);
    if (shown) _rewardImage->sprite = _rewardSprites[index];
  }
  // Background: an empty social id counts as the signed-in player.
  const bool ownRow = signedIn || !user || user->UserId.empty();
  // This test is wider than the one for the name: a row can have the own-player background and
  // still not say "you".
  if (auto* mapping = BaseCellUtils::GetCellBackgrounds(rank, ownRow, _root ? _root->CellSprites.get() : nullptr)) {
    ConfigureBackgroundSprite(mapping->CellBgImage);
    if (_rankBackground) _rankBackground->sprite = mapping->CellPositionImage;
  }
}

void GlobalTournamentLeagueAnimationController::PlayLeagueProgression(int leagueIndex) {
  if (_root) _root->PlayLeagueProgression(leagueIndex);
}

// The table.

std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> RebuildGlobalTournamentTableAsyncCommand::GetPlayersToSpawn() {
  // Without a model the list is empty and the table gets no player rows.
  return _gtModel ? _gtModel->GetAllSortedPlayerModels() : std::vector<std::shared_ptr<GlobalTournamentPlayerModel>>{};
}

// Takes a reusable cell from the table or copies the blueprint, then fills it. Returns null
// without a blueprint or player, or when the copy has no cell component.
engine::TableViewCell* RebuildGlobalTournamentTableAsyncCommand::SpawnPlayerCell(
    engine::TableView& table, const std::shared_ptr<GlobalTournamentPlayerModel>& player, int row) {
  auto blueprint = Configuration.BlueprintPlayerCell.As<GtPlayerCellController>();
  if (!blueprint || !player) return nullptr;
  // Rewards of the player's position in the own league's table.
  std::vector<GlobalTournamentRewards::Reward> rewards;
  bool hasRewards = false;
  const auto league = _gtModel ? _gtModel->League() : std::nullopt;
  // Reward positions count from 0, so rank 1 asks for position 0. Inside this statement "table" is
  // the rewards table and hides the table view parameter.
  if (const auto* table = RewardsOf(_gtModel.get()); table && league && table->HasRewardsForPosition(*league, player->Rank - 1)) {
    rewards = table->GetRewardsForPosition(*league, player->Rank - 1);
    hasRewards = true;
  }
  // The cast is unchecked: it relies on this reuse identifier being used for no other cell type.
  auto* cell = static_cast<GtPlayerCellController*>(table.GetReusableCell(blueprint->reuseIdentifier));
  if (!cell) {
    auto copy = engine::Instantiate(blueprint->gameObject());
    cell = copy ? copy->GetComponent<GtPlayerCellController>().Get() : nullptr;
    if (!cell) return nullptr;
    // Only a fresh copy is injected; a reused cell went through this when it was made.
    if (_injector) _injector->Inject(*cell);
  }
  // Null, not an empty list, tells the cell that the position has no rewards and hides its rewards
  // button.
  cell->Configure(Configuration.TournamentSceneRoot.As<GlobalTournamentRoot>(), player, hasRewards ? &rewards : nullptr,
                  row);
  cell->gameObject().AssignName("GtPlayer_", player->FacebookUserData ? std::string_view(player->FacebookUserData->UserId)
                                                                     : std::string_view("0"));
  return cell;
}

// The page.

void GlobalTournamentRoot::ConfigureTournamentSpecific() {
  // The listener doubles as the mark that the page is configured, so a repeated call does not
  // subscribe or track twice.
  if (!_gtModel || _modelListener) return;
  auto self = engine::Ref<GlobalTournamentRoot>(this);
  _modelListener = std::make_unique<Callback<>>([self] {
    if (self) self->OnModelChanged();
  });
  _gtModel->ModelChangedSignal.AddListener(*_modelListener);
  if (_leaguesInfoButton)
    BlockInputEngineExtensions::AddClickListener(*_leaguesInfoButton, [self] {
      if (self) self->ShowTournamentRewardsInfo();
    });
  if (GameFeatures && GameFeatures->GetCurrentNotificableUnlockedFeature() == GameFeature::GlobalTournament &&
      _funnelTracking)
    _funnelTracking->TrackFeatureOpened("globaltournament");
}

bool GlobalTournamentRoot::ShouldDisplayCountdownTimer() const {
  const auto remaining = GetRemainingTime();
  // Exactly zero seconds still shows the timer; a negative or unknown time hides it.
  return remaining && remaining->TotalSeconds() >= 0;
}

bool GlobalTournamentRoot::AreVideoAdsAvailable() const {
  const GtState state = StateOf(_gtModel.get());
  // Narrows the base condition to the two states in which the table is shown.
  return TournamentSceneRoot::AreVideoAdsAvailable() &&
         (state == GtState::Active || state == GtState::TournamentEndedShowResults);
}

void GlobalTournamentRoot::RebuildView() {
  TournamentSceneRoot::RebuildView();
  // Leaves the table alone during the tutorial, since TutorialRoutine reads its cell again after
  // the wait. The base rebuild has already run by then.
  if (ShowTutorialAsyncCommand::IsTutorialRunning) return;
  ZynDebug::Log("[GT] Rebuilding view");
  // Both are hidden first, so each case below only has to show its own view.
  if (_lockedView) _lockedView->SetActive(false);
  if (_qualificationView) _qualificationView->SetActive(false);
  const auto league = _gtModel ? _gtModel->League() : std::nullopt;
  switch (StateOf(_gtModel.get())) {
    case GtState::Active:
    case GtState::TournamentEndedShowResults:
      if (_tableContainer) _tableContainer->SetActive(true);
      StartCoroutine(BuildActiveView(engine::Ref<GlobalTournamentRoot>(this)).Share());
      SetLeagueView(league, false);
      break;
    case GtState::NeedsQualification:
      ZynDebug::Log("[GT] BuildViewNeedsQualification");
      if (_tableContainer) _tableContainer->SetActive(false);
      if (_qualificationView) _qualificationView->SetActive(true);
      SetLeagueView(league, true);
      break;
    case GtState::Locked:
      ZynDebug::Log("[GT] BuildViewLocked");
      if (_tableContainer) _tableContainer->SetActive(false);
      if (_lockedView) _lockedView->SetActive(true);
      if (_lockedText) {
        const auto level = GameFeatures ? GameFeatures->GetUnlockLevel(GameFeature::GlobalTournament) : std::nullopt;
        // With no unlock level known, the text is formatted with 0.
        _lockedText->text = L::Format("gt_locked_description_qmu", {level.value_or(0)});
      }
      SetLeagueView(league, true);
      break;
  }
  // Cleared only after the coroutine has been started, which reads the flag for the table
  // configuration. A rebuild cut short by the tutorial leaves it unchanged.
  _firstRebuild = false;
}

engine::Coroutine GlobalTournamentRoot::BuildActiveView(engine::Ref<GlobalTournamentRoot> self) {
  if (!self) co_return;
  ZynDebug::Log("[GT] BuildViewActive");
  if (!self->_tableView || !self->_commandFactory) co_return;
  auto config = self->BuildTableConfiguration(engine::Ref<engine::TableViewCell>(self->_playerCellTemplate),
                                              self->_footerCell, self->_firstRebuild);
  // The local pointer keeps this command alive through the wait, even if another rebuild replaces
  // the one stored in the page.
  auto command = self->_commandFactory->Get<RebuildGlobalTournamentTableAsyncCommand>();
  self->_tableCommand = command;
  auto build = command->Execute(self->_tableView, std::move(config));
  co_yield build;
  if (!self) co_return;
  // Has to be set before the tutorial check, because TutorialRoutine finds its cell by this row.
  self->_mainPlayerRow = command->MainPlayerRow;
  self->CheckTutorial();
}

void GlobalTournamentRoot::CheckTutorial() {
  const auto* game = gtModel();
  // Reached after each finished table build; the model's record of the tutorial keeps it from
  // running again.
  if (!game || game->IsTutorialTapPlayerProfileShown()) return;
  if (!GameFeatures || !GameFeatures->IsUnlockedThisLevel(GameFeature::GlobalTournament)) return;
  StartCoroutine(TutorialRoutine(engine::Ref<GlobalTournamentRoot>(this)).Share());
}

engine::Coroutine GlobalTournamentRoot::TutorialRoutine(engine::Ref<GlobalTournamentRoot> self) {
  if (!self || !self->_mainPlayerRow || !self->_commandFactory) co_return;
  auto* cell = self->CellForRow(*self->_mainPlayerRow);
  // With no cell at that row the tutorial is not marked as shown, so a later table build can try
  // again.
  if (!cell) co_return;
  auto tutorial = self->_commandFactory->Get<ShowTutorialAsyncCommand>();
  auto shown = tutorial->Run(engine::Ref<engine::GameObject>(&cell->gameObject()), self->_tutorialObject);
  if (shown) co_yield shown;
  if (!self) co_return;
  // Marked only after the wait: if the page goes away while the tutorial is up, it still counts as
  // not shown.
  if (auto* game = self->gtModel()) game->OnTutorialTapPlayerProfileShown();
  self->ShowPlayerInfo(cell->PlayerModel);
  if (self->_funnelTracking) self->_funnelTracking->TrackFeatureOpened("globaltournament_profile");
}

GtPlayerCellController* GlobalTournamentRoot::CellForRow(int row) const {
  return _tableView ? dynamic_cast<GtPlayerCellController*>(_tableView->GetCellAtRow(row)) : nullptr;
}

// Poses the badges without visible motion: playback starts, its time is set to the league's
// moment, that frame is sampled and playback stops.
void GlobalTournamentRoot::SetLeagueView(std::optional<GlobalTournamentLeague> league, bool locked) {
  if (_leaguesInfoButton) _leaguesInfoButton->interactable = !locked;
  if (_leagueNameLabel) {
    _leagueNameLabel->gameObject().SetActive(league.has_value());
    if (const auto* mapping = _leagueDataMappings ? _leagueDataMappings->GetLeagueDataMapping(league) : nullptr)
      _leagueNameLabel->text = mapping->GetLeagueName();
  }
  if (!_leagueAnimation || !_leagueAnimation->clip) return;
  _leagueAnimation->Play();
  auto* state = _leagueAnimation->GetState(_leagueAnimation->clip->name);
  if (state) {
    float time = 0.f;
    if (!locked && league) {
      const auto& events = _leagueAnimation->clip->events();
      // The clip's events serve as a table of times in league order: the league with value 2 takes
      // events[2].time. A league past the last event stays at time 0.
      const auto index = static_cast<std::size_t>(*league);
      if (index < events.size()) time = events[index].time;
    }
    state->time = time;
  }
  _leagueAnimation->Sample();
  _leagueAnimation->Stop();
}

void GlobalTournamentRoot::PlayLeagueProgression(int leagueIndex) {
  const auto league = _gtModel ? _gtModel->League() : std::nullopt;
  // Events of other leagues are let pass, so a running animation goes on until it reaches the
  // player's own: for league 2, events 0 and 1 do nothing and event 2 stops it.
  if (!league || static_cast<int>(*league) != leagueIndex) return;
  if (_leagueAnimation) _leagueAnimation->Stop();
  if (_leagueNameLabel)
    if (const auto* mapping = _leagueDataMappings ? _leagueDataMappings->GetLeagueDataMapping(league) : nullptr)
      _leagueNameLabel->text = mapping->GetLeagueName();
}

void GlobalTournamentRoot::OnPlayPressed() {
  if (!_commandFactory) return;
  const GtState state = StateOf(_gtModel.get());
  // The connection is tested only for a qualification round; in other states the boost selection
  // opens offline too.
  if (state == GtState::NeedsQualification && NetworkHelper::IsOffline()) {
    _commandFactory->Get<ShowPopupAsyncCommand>()->ExecuteAsync(L::Format("Label_NoInternetConnection"),
                                                               PopupType::ErrorConnection);
    return;
  }
  _commandFactory->Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(::TournamentMode::GlobalTournament,
                                                                       state == GtState::NeedsQualification);
}

void GlobalTournamentRoot::ShowPlayerInfo(std::shared_ptr<GlobalTournamentPlayerModel> player) {
  if (_commandFactory && player) _commandFactory->Get<ShowGtUserProfileAsyncCommand>()->ExecuteAsync(std::move(player));
}

void GlobalTournamentRoot::ShowTournamentRewardsInfo() {
  ZynDebug::Log("[GT] ShowTournamentRewards");
  if (!_commandFactory || !_gtModel) return;
  const auto league = _gtModel->League();
  std::vector<std::vector<GlobalTournamentRewards::Reward>> table;
  // Without a league or rewards the popup still opens, with an empty table.
  if (const auto* rewards = RewardsOf(_gtModel.get()); rewards && league) table = rewards->GetRewardsForLeague(*league);
  _commandFactory->Get<ShowGTRewardsInfoAsyncCommand>()->ExecuteAsync(league, std::move(table));
}

void GlobalTournamentRoot::OnDestroy() {
  TournamentSceneRoot::OnDestroy();
  // The signal needs the listener object itself to find it, so it is removed before being freed.
  if (_gtModel && _modelListener) _gtModel->ModelChangedSignal.RemoveListener(*_modelListener);
  _modelListener.reset();
  // The flag is static and outlives the page. Left true by a page destroyed in mid-tutorial, it
  // would make the next page's RebuildView return early.
  ShowTutorialAsyncCommand::IsTutorialRunning = false;
}
