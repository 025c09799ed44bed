/*
 * Draws the team battle page: its locked, qualification and active views, the two team tables with
 * their player cells, and the animated scores and jackpot. A model change or a team button leads
 * to a rebuild, which hides the panels and lets the model's state choose the view to build. The
 * active view passes one reading of both scores to the labels, the table and the leader mark.
 * Player cells fill themselves from the page's model and open the charm overview when clicked.
 * Last shown amounts are static, so a page opened later can count on from them.
 */
#include "tournaments/team_battle/team_battle_root.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/runtime/enum_table.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/helpers/text_utils.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/popups/popup_commands.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tournaments/team_battle/tb_result_popups.h"

using Color = TeamBattleTeam::Color;

// These three outlive the page. A reopened page starts its labels from the amounts last shown and
// counts to the new ones; an empty value means nothing was shown yet, and the first amount is
// taken without a count.
std::optional<TeamBattleJackpot> TeamBattleRoot::_previousJackpot;
std::optional<std::int32_t> TeamBattleRoot::_previousBlueTeamScore;
std::optional<std::int32_t> TeamBattleRoot::_previousRedTeamScore;

namespace {
// Zero without a model or without a team of that colour, so callers can add or scale it unchecked.
float TeamBonusOf(const TeamBattleModel* model, Color color) {
  const auto* team = model ? model->GetTeam(color) : nullptr;
  return team ? team->GetTeamBonus() : 0.f;
}
}  // namespace

// Charm icons.

void TeamBattlePlayerCellCharmController::Configure(engine::Ref<TeamBattleRoot> /*root*/, TeamBattleCharm charm,
                                                    std::shared_ptr<TeamBattlePlayer> player, Color color) {
  // The fields are set before the null check, so a call without a player drops the old player but
  // leaves the icon's look as it was.
  _teamColor = color;
  CharmType = charm;
  _player = std::move(player);
  if (!_player) return;
  if (_quanitityTxt) _quanitityTxt->text = std::to_string(_player->GetCharmLevel(charm));
  // Capped because the progress can pass its goal: 1.2 is drawn as a full icon.
  if (_imageProgress) _imageProgress->fillAmount = std::min(_player->GetCharmLevelProgress(charm), 1.f);
  if (!_assetMapping) return;
  const auto& look = _assetMapping->Mapping;
  std::shared_ptr<const engine::Sprite> empty, full;
  switch (charm) {
    case TeamBattleCharm::Round: empty = look.RoundCharmEmpty, full = look.RoundCharm; break;
    case TeamBattleCharm::Boost: empty = look.BoostCharmEmpty, full = look.BoostCharm; break;
    case TeamBattleCharm::Daily: empty = look.DailyCharmEmpty, full = look.DailyCharm; break;
  }
  // The full sprite goes to the progress image, whose fill shows the share reached, and the empty
  // one to the plain image. At a progress of 0.4 the full sprite is filled to 0.4.
  if (_image) _image->sprite = empty;
  if (_imageProgress) _imageProgress->sprite = full;
}

// Rows.

std::string TeamBattlePlayerCellController::BonusText(float teamBonus, float charmBonus) {
  // The fractions are added before rounding: 0.104 and 0.104 give 20.8 and so +21%, where rounding
  // each first would give 20. In the default rounding mode nearbyint takes halves to the even
  // number, so 12.5 becomes 12.
  const float percent = (teamBonus + charmBonus) * 100.f;
  return "+" + std::to_string(static_cast<int>(std::nearbyint(percent))) + "%";
}

void TeamBattlePlayerCellController::Configure(engine::Ref<TeamBattleRoot> root, std::shared_ptr<TeamBattlePlayer> player,
                                               Color color, int /*row*/) {
  _tbRoot = std::move(root);
  _player = std::move(player);
  _teamColor = color;
  if (!_player) return;
  auto* model = _tbRoot ? _tbRoot->TbModel.get() : nullptr;
  // Without a root or a backend the player can't be identified, and the cell is drawn as somebody
  // else's.
  const bool own = _tbRoot && _tbRoot->backend() && _player->IsMainPlayer(*_tbRoot->backend());
  if (_userNameTxt) {
    if (own) _userNameTxt->text = L::Format("label_you");
    else if (_player->FacebookUserData) _userNameTxt->text = _player->FacebookUserData->FirstName;
  }
  if (_userScoreTxt) TextUtils::FormatScore(*_userScoreTxt, _player->Highscore);
  if (_bonusTxt) _bonusTxt->text = BonusText(TeamBonusOf(model, color), _player->GetCharmBonus());
  if (_assetMapping) {
    const auto& look = _assetMapping->Mapping;
    // The starting values are the look of the player's own cell. The two branches below replace
    // them for other players only, so the own cell looks the same in either team's table.
    std::shared_ptr<const engine::Sprite> background = look.BgImage;
    engine::Color name = look.UserNameColor, score = look.UserScoreColor;
    if (!own && color == Color::Red) background = look.RedBgImg, name = look.RedCellUserNameColor, score = look.RedCellUserScoreColor;
    if (!own && color == Color::Blue)
      background = look.BlueBgImg, name = look.BlueCellUserNameColor, score = look.BlueCellUserScoreColor;
    ConfigureBackgroundSprite(background);
    if (_userNameTxt) _userNameTxt->color = name;
    if (_userScoreTxt) _userScoreTxt->color = score;
  }
  if (_userImageCache) {
    // Stays empty for a player without Facebook data; a user id of 42 becomes fb_42.
    std::optional<std::string> id;
    if (_player->FacebookUserData) id = "fb_" + _player->FacebookUserData->UserId;
    _userImageCache->Configure(_tbRoot ? _tbRoot->ImageCacheService : nullptr, id);
  }
  // Pairs each icon slot with its charm. The slots are held by pointer, so the loop can test them
  // for null without copying the Refs.
  const std::pair<engine::Ref<TeamBattlePlayerCellCharmController>*, TeamBattleCharm> charms[] = {
      {&_dailyCharm, TeamBattleCharm::Daily}, {&_roundCharm, TeamBattleCharm::Round}, {&_boostCharm, TeamBattleCharm::Boost}};
  for (auto& [icon, charm] : charms)
    if (*icon) (*icon)->Configure(_tbRoot, charm, _player, color);
}

void TeamBattlePlayerCellController::OnEnable() {
  if (!_cellInteractionButton) return;
  auto self = engine::Ref<TeamBattlePlayerCellController>(this);
  // The token is kept so OnDisable can drop the listener. Otherwise a cell that is disabled and
  // enabled again would open the overview twice on one click.
  _click = _cellInteractionButton->onClick.AddListener([self] {
    if (self) self->OnCellInteraction();
  });
}

void TeamBattlePlayerCellController::OnDisable() { _click.Reset(); }

void TeamBattlePlayerCellController::OnCellInteraction() {
  if (_tbRoot && _tbRoot->commandFactory())
    _tbRoot->commandFactory()->Get<ShowCharmsOverviewAsyncCommand>()->ExecuteAsync(GetCharmsOverviewConfiguration());
}

CharmsOverviewRoot::Configuration TeamBattlePlayerCellController::GetCharmsOverviewConfiguration() const {
  // Filled by position, so the order has to match the members of Configuration: Daily, Round,
  // Boost, team bonus.
  return {GetCharmsOverviewCharmConfiguration(TeamBattleCharm::Daily),
          GetCharmsOverviewCharmConfiguration(TeamBattleCharm::Round),
          GetCharmsOverviewCharmConfiguration(TeamBattleCharm::Boost), GetCharmsOverviewTeamBonusConfiguration()};
}

CharmsOverviewRoot::CharmConfiguration TeamBattlePlayerCellController::GetCharmsOverviewCharmConfiguration(
    TeamBattleCharm charm) const {
  CharmsOverviewRoot::CharmConfiguration row;
  // Without a player the row keeps its defaults, all zero.
  if (!_player) return row;
  const std::int32_t count = _player->GetCharmsCount(charm);
  row.Level = _player->GetCharmLevel(charm);
  row.MaxLevel = _player->GetMaxCharmLevel(charm);
  row.ScoreBonus = static_cast<std::int32_t>(std::floor(_player->GetCharmBonus(charm) * 100.f));
  // The goals are totals, while the row shows the part inside the current level. With goals at 10
  // and 20, 14 charms give 4 of 10; 27 charms would give 17, which is cut to 10 so the bar is just
  // full.
  const std::int32_t last = _player->GetCharmLevelLastGoal(charm);
  row.ProgressGoal = _player->GetCharmLevelCurrentGoal(charm) - last;
  row.ProgressCurrent = std::min(count - last, row.ProgressGoal);
  return row;
}

CharmsOverviewRoot::CharmConfiguration TeamBattlePlayerCellController::GetCharmsOverviewTeamBonusConfiguration() const {
  CharmsOverviewRoot::CharmConfiguration row;
  // Level and progress are the same figure here, the player's maxed charms out of three: two maxed
  // charms read 2/3 and fill two thirds of the bar.
  row.Level = row.ProgressCurrent = _player ? _player->GetMaxedCharmsCount() : 0;
  row.MaxLevel = row.ProgressGoal = 3;
  // Read for the colour stored by Configure, so the cell has to be configured before it is
  // clicked.
  row.ScoreBonus = static_cast<std::int32_t>(std::floor(TeamBonusOf(_tbRoot ? _tbRoot->TbModel.get() : nullptr, _teamColor) * 100.f));
  return row;
}

// Banner and scaling.

void TeamBattleTeamSelectionAnimationController::SetupTeamSelection(Color color, bool forceLastFrame) {
  if (!_teamSelectionAnimation) return;
  const auto& clip = color == Color::Red ? _selectRedClip : _selectBlueClip;
  if (!clip) return;
  // Has to come before GetState, which looks the clip up by the name it is added under. The test
  // keeps a repeated setup from adding it again.
  if (!_teamSelectionAnimation->HasClip(clip->name)) _teamSelectionAnimation->AddClip(clip);
  _teamSelectionAnimation->clip = clip;
  auto* state = _teamSelectionAnimation->GetState(clip->name);
  if (!state) return;
  // An inactive banner also goes to its last frame: it isn't going to play, and the first frame
  // would be left standing when it appears.
  state->SetNormalizedTime(forceLastFrame || !gameObject().activeInHierarchy() ? 1.f : 0.f);
  // Enabled at full weight for the single Sample call and disabled again after it, so the pose is
  // set without leaving the clip running.
  state->enabled = true;
  state->weight = 1.f;
  _teamSelectionAnimation->Sample();
  state->enabled = false;
}

void TeamBattleTeamSelectionAnimationController::PlayTeamSelection() {
  if (!_teamSelectionAnimation || !_teamSelectionAnimation->gameObject().activeInHierarchy()) return;
  _teamSelectionAnimation->SetEnabled(false);
  _teamSelectionAnimation->SetEnabled(true);
  _teamSelectionAnimation->Play();
}

void ScaleComponent::ScaleTargetPingPong(float from, float to, float duration, int loopsCount) {
  // Stops a running sequence first, since two of them would write the same scale.
  StopAnimations();
  if (!_targetRectTransform) return;
  auto& transform = _targetRectTransform->gameObject().transform();
  _targetRectTransform->gameObject().SetActive(true);
  transform.localScale = engine::Vector3(from, from, from);
  _tweenSequence = engine::tweens::Sequence();
  // One loop goes out and back, so it lasts twice the duration: 0.5 gives loops of one second.
  _tweenSequence.Append(engine::tweens::Scale(transform, to, duration)).Append(engine::tweens::Scale(transform, from, duration));
  _tweenSequence.SetLoops(loopsCount);
}

void ScaleComponent::ScaleTargetOnce(float from, float to, float duration, float delay) {
  StopAnimations();
  if (!_targetRectTransform) return;
  auto& transform = _targetRectTransform->gameObject().transform();
  // Scaled before it is activated, so the target doesn't appear at its old size. It then stays at
  // this scale through the delay.
  transform.localScale = engine::Vector3(from, from, from);
  _targetRectTransform->gameObject().SetActive(true);
  _tweenSequence = engine::tweens::Sequence();
  _tweenSequence.AppendInterval(delay).Append(engine::tweens::Scale(transform, to, duration));
}

void ScaleComponent::StopAnimations() {
  if (_tweenSequence) _tweenSequence.Kill(false);
  _tweenSequence = engine::SequenceHandle();
}

// The table.

std::vector<std::shared_ptr<TeamBattlePlayer>> RebuildTeamBattleTableAsyncCommand::GetPlayersToSpawn() {
  return _tbModel ? _tbModel->GetSortedPlayers(_activeTeamColor) : std::vector<std::shared_ptr<TeamBattlePlayer>>{};
}

engine::TableViewCell* RebuildTeamBattleTableAsyncCommand::SpawnPlayerCell(engine::TableView& table,
                                                                           const std::shared_ptr<TeamBattlePlayer>& player,
                                                                           int row) {
  auto blueprint = Configuration.BlueprintPlayerCell.As<TeamBattlePlayerCellController>();
  if (!blueprint || !player) return nullptr;
  // The cast is unchecked, so the blueprint's reuse identifier must belong to this cell type
  // alone.
  auto* cell = static_cast<TeamBattlePlayerCellController*>(table.GetReusableCell(blueprint->reuseIdentifier));
  if (!cell) {
    auto copy = engine::Instantiate(blueprint->gameObject());
    cell = copy ? copy->GetComponent<TeamBattlePlayerCellController>().Get() : nullptr;
    if (!cell) return nullptr;
    // Only a new copy is injected; a reused cell got its services when it was made.
    if (_injector) _injector->Inject(*cell);
  }
  // Done for new and reused cells alike, because a reused one still holds its previous player.
  cell->Configure(Configuration.TournamentSceneRoot.As<TeamBattleRoot>(), player, _activeTeamColor, row);
  cell->gameObject().AssignName("TbPlayer_", player->FacebookUserData ? std::string_view(player->FacebookUserData->UserId)
                                                                     : std::string_view("0"));
  return cell;
}

// The page.

void TeamBattleRoot::ResetRememberedValues() {
  // With the memory empty, the next build adopts the current amounts instead of counting up or
  // down from old ones.
  _previousJackpot.reset();
  _previousBlueTeamScore.reset();
  _previousRedTeamScore.reset();
}

void TeamBattleRoot::ConfigureTournamentSpecific() {
  // The listener also marks the setup as done: a second call returns here, so the buttons don't
  // collect double listeners. Without a model nothing is wired, and a later call can still do it.
  if (!TbModel || _modelListener) return;
  if (_scrollRect2 && _scrollRect) _scrollRect2->parentScrollRect = _scrollRect->parentScrollRect;
  auto self = engine::Ref<TeamBattleRoot>(this);
  // Kept in a member because OnDestroy needs this same object to unsubscribe.
  _modelListener = std::make_unique<Callback<>>([self] {
    if (self) self->OnModelChanged();
  });
  TbModel->ModelChangedSignal.AddListener(*_modelListener);
  if (_jackpotBarButton)
    _jackpotClick = _jackpotBarButton->onClick.AddListener([self] {
      if (self) self->OnJackpotBarButtonPressed();
    });
  if (_redTeamButton)
    BlockInputEngineExtensions::AddClickListener(*_redTeamButton, [self] {
      if (self) self->OnTeamButtonPressed(Color::Red);
    });
  if (_blueTeamButton)
    BlockInputEngineExtensions::AddClickListener(*_blueTeamButton, [self] {
      if (self) self->OnTeamButtonPressed(Color::Blue);
    });
  if (_loginToFacebookButton)
    BlockInputEngineExtensions::AddClickListener(*_loginToFacebookButton, [self] {
      if (self) self->OnFacebookLoginPressed();
    });
  // Sits behind the guard above, so one page sends the event at most once.
  if (GameFeatures && GameFeatures->IsUnlockedThisLevel(GameFeature::TeamBattle) && _funnelTracking)
    _funnelTracking->TrackFeatureOpened("teambattle");
}

bool TeamBattleRoot::ShouldDisplayCountdownTimer() const {
  return TbModel && TbModel->GetState() == TeamBattleModel::State::Active;
}

void TeamBattleRoot::SetState(ViewState state) {
  // Choosing the team already on view does nothing, which spares a rebuild and a replay of the
  // banner.
  if (state == _state) return;
  _state = state;
  RebuildView();
}

void TeamBattleRoot::OnTeamButtonPressed(Color color) { SetState(color == Color::Red ? ViewState::ActiveRed : ViewState::ActiveBlue); }

void TeamBattleRoot::OnJackpotBarButtonPressed() {
  if (_commandFactory && tbModel()) _commandFactory->Get<ShowJackpotInfoAsyncCommand>()->ExecuteAsync(tbModel()->CalculateTotalJackpot());
}

void TeamBattleRoot::RebuildView() {
  TournamentSceneRoot::RebuildView();
  // All panels go off first and the chosen view turns its own on, so a change of state can't leave
  // two showing. Without a model they all stay off.
  for (auto* panel : {&_stateLockedBecauseLevel, &_stateLockedBecauseFacebook, &_stateNeedsQualification, &_stateBlue,
                      &_stateRed, &_stateActive})
    if (*panel) (*panel)->SetActive(false);
  if (_loginToFacebookButton) _loginToFacebookButton->gameObject().SetActive(false);
  if (!TbModel) return;
  const auto state = TbModel->GetState();
  ZynDebug::Log("[TB] Rebuilding view with state: " + std::string(engine::EnumName(state)));
  switch (state) {
    case TeamBattleModel::State::NeedsQualification:
      if (_stateNeedsQualification) _stateNeedsQualification->SetActive(true);
      break;
    case TeamBattleModel::State::Locked: BuildLockedView(); break;
    // Takes the remaining states as well as Active, so an ended tournament still shows its tables.
    default: BuildActiveView(); break;
  }
}

void TeamBattleRoot::BuildLockedView() {
  // Locked has two causes. If the feature is already unlocked, the Facebook panel is shown;
  // otherwise the player sees the level needed.
  if (GameFeatures && GameFeatures->IsUnlocked(GameFeature::TeamBattle)) {
    if (_stateLockedBecauseFacebook) _stateLockedBecauseFacebook->SetActive(true);
    if (_loginToFacebookButton) _loginToFacebookButton->gameObject().SetActive(ScreenFormatDetectionHelper::IsPortrait());
    return;
  }
  if (_stateLockedBecauseLevel) _stateLockedBecauseLevel->SetActive(true);
  if (_lockedUnlockAtLevelText) {
    const auto level = GameFeatures ? GameFeatures->GetUnlockLevel(GameFeature::TeamBattle) : std::nullopt;
    _lockedUnlockAtLevelText->text = L::Format("tb_locked_description_qmu", {level.value_or(0)});
  }
}

void TeamBattleRoot::BuildActiveView() {
  if (_stateActive) _stateActive->SetActive(true);
  // The first build opens on the main player's team. Later builds keep the team on view, so they
  // don't undo a choice made with the buttons.
  if (_state == ViewState::None)
    _state = TbModel->GetMainPlayerTeamColor() == Color::Red ? ViewState::ActiveRed : ViewState::ActiveBlue;
  if (_stateRed) _stateRed->SetActive(_state == ViewState::ActiveRed);
  if (_stateBlue) _stateBlue->SetActive(_state == ViewState::ActiveBlue);
  if (_redTeamButton) _redTeamButton->interactable = _state != ViewState::ActiveRed;
  if (_blueTeamButton) _blueTeamButton->interactable = _state != ViewState::ActiveBlue;
  const auto* red = TbModel->GetTeam(Color::Red);
  const auto* blue = TbModel->GetTeam(Color::Blue);
  const std::int32_t redScore = red ? red->GetScore() : 0, blueScore = blue ? blue->GetScore() : 0;
  UpdateScores(blueScore, redScore);
  UpdateTeamTable(blueScore, redScore);
  UpdateJackpot();
  if (_selectTeamController) {
    // Setup comes first because it picks the clip and its starting frame, which PlayTeamSelection
    // then plays.
    _selectTeamController->SetupTeamSelection(_state == ViewState::ActiveRed ? Color::Red : Color::Blue, false);
    _selectTeamController->PlayTeamSelection();
  }
}

void TeamBattleRoot::UpdateScores(std::int32_t blueScore, std::int32_t redScore) {
  // On the very first build the old and new scores are equal, so the labels are set without a
  // count.
  if (!_previousBlueTeamScore) _previousBlueTeamScore = blueScore;
  if (!_previousRedTeamScore) _previousRedTeamScore = redScore;
  if (_blueTeamScoreTxt) TextUtils::FormatScore(*_blueTeamScoreTxt, *_previousBlueTeamScore);
  if (_redTeamScoreTxt) TextUtils::FormatScore(*_redTeamScoreTxt, *_previousRedTeamScore);
  // With 100 remembered and 130 new, the label shows 100 and counts to 130 in one second. The
  // memory moves on at once, so a rebuild during the count doesn't start it again for the same
  // change.
  if (*_previousBlueTeamScore != blueScore) {
    if (_blueTeamScoreTxt)
      StartCoroutine(TextUtils::AnimateAmountChange(_blueTeamScoreTxt, *_previousBlueTeamScore, blueScore, 1.f).Share());
    _previousBlueTeamScore = blueScore;
  }
  if (*_previousRedTeamScore != redScore) {
    if (_redTeamScoreTxt)
      StartCoroutine(TextUtils::AnimateAmountChange(_redTeamScoreTxt, *_previousRedTeamScore, redScore, 1.f).Share());
    _previousRedTeamScore = redScore;
  }
}

void TeamBattleRoot::UpdateTeamTable(std::int32_t blueScore, std::int32_t redScore) {
  const bool red = _state == ViewState::ActiveRed;
  auto table = red ? _playerRedTableView : _playerBlueTableView;
  // The flag is handed over before it is cleared, so only the page's first table build receives
  // true.
  auto config = BuildTableConfiguration(engine::Ref<engine::TableViewCell>(_blueprintPlayerCell), _footerCell, _firstRebuild);
  _firstRebuild = false;
  if (_commandFactory && table) {
    auto command = _commandFactory->Get<RebuildTeamBattleTableAsyncCommand>();
    _tableCommand = command;
    StartCoroutine(command->Execute(table, std::move(config), red ? Color::Red : Color::Blue));
  }
  if (!_leadingObj) return;
  // A tie has no leader, so the mark is hidden.
  if (blueScore == redScore) {
    _leadingObj->SetActive(false);
    return;
  }
  auto anchor = blueScore > redScore ? _leadingObjPositionBlue : _leadingObjPositionRed;
  if (anchor) {
    // One mark serves both teams: it is moved under the leader's anchor, and its offsets are then
    // zeroed so it sits on the anchor itself.
    _leadingObj->transform().SetParent(&anchor->gameObject().transform(), false);
    engine::RectOf(*_leadingObj).anchoredPosition = {0.f, 0.f};
    _leadingObj->transform().localPosition = engine::Vector3(0.f, 0.f, 0.f);
  }
  _leadingObj->SetActive(true);
}

void TeamBattleRoot::UpdateJackpot() {
  auto* model = tbModel();
  if (!model) return;
  const TeamBattleJackpot current = model->CalculateTotalJackpot();
  if (!_previousJackpot) _previousJackpot = current;
  if (_jackpotGoldQuantityTxt) _jackpotGoldQuantityTxt->text = L::FormatNumber(_previousJackpot->Gold);
  if (_jackpotCoinsQuantityTxt) _jackpotCoinsQuantityTxt->text = L::FormatNumber(_previousJackpot->Coins);
  // Runs if either amount differs. The old jackpot is passed by value, so the assignment below
  // doesn't disturb the count.
  if (_previousJackpot->Gold != current.Gold || _previousJackpot->Coins != current.Coins)
    StartCoroutine(AnimateJackpotChange(*_previousJackpot, current));
  _previousJackpot = current;
}

engine::RoutinePtr TeamBattleRoot::AnimateJackpotChange(TeamBattleJackpot previous, TeamBattleJackpot current) {
  return [](engine::Ref<TeamBattleRoot> self, TeamBattleJackpot previous, TeamBattleJackpot current) -> engine::Coroutine {
    if (!self) co_return;
    auto gold = TextUtils::AnimateAmountChange(self->_jackpotGoldQuantityTxt, previous.Gold, current.Gold, 1.f).Share();
    auto coins = TextUtils::AnimateAmountChange(self->_jackpotCoinsQuantityTxt, previous.Coins, current.Coins, 1.f).Share();
    // Both counts are started before either is waited on, so gold and coins run together and the
    // routine ends with the slower one.
    auto goldRun = self->StartCoroutine(gold);
    auto coinsRun = self->StartCoroutine(coins);
    co_yield goldRun;
    co_yield coinsRun;
  }(engine::Ref<TeamBattleRoot>(this), previous, current).Share();
}

void TeamBattleRoot::OnPlayPressed() {
  if (!_commandFactory || !TbModel) return;
  const auto state = TbModel->GetState();
  // An ended tournament, or a qualification round attempted offline, leads to the offline popup.
  // Being offline in an active battle doesn't stop play here.
  if (state == TeamBattleModel::State::TournamentEnded ||
      (state == TeamBattleModel::State::NeedsQualification && NetworkHelper::IsOffline())) {
    _commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
    return;
  }
  _commandFactory->Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(::TournamentMode::TeamBattle,
                                                                       state == TeamBattleModel::State::NeedsQualification);
}

void TeamBattleRoot::OnDestroy() {
  TournamentSceneRoot::OnDestroy();
  // Unsubscribed before the listener is freed, since the signal was given this very object. The
  // remembered amounts are left alone for the next page.
  if (TbModel && _modelListener) TbModel->ModelChangedSignal.RemoveListener(*_modelListener);
  _modelListener.reset();
  _jackpotClick.Reset();
}

void TeamBattleRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  // The base references are visited through this call; without it they would drop out of the
  // visit.
  TournamentSceneRoot::VisitReferences(visit);
  visit("_scrollRect2", _scrollRect2, false);
  visit("_jackpotBarButton", _jackpotBarButton, false);
  visit("_jackpotGoldQuantityTxt", _jackpotGoldQuantityTxt, false);
  visit("_jackpotCoinsQuantityTxt", _jackpotCoinsQuantityTxt, false);
  visit("_blueprintPlayerCell", _blueprintPlayerCell, false);
  visit("_leadingObj", _leadingObj, false);
  visit("_leadingObjPositionRed", _leadingObjPositionRed, false);
  visit("_leadingObjPositionBlue", _leadingObjPositionBlue, false);
  visit("_blueTeamScoreTxt", _blueTeamScoreTxt, false);
  visit("_redTeamScoreTxt", _redTeamScoreTxt, false);
  visit("_redTeamButton", _redTeamButton, false);
  visit("_blueTeamButton", _blueTeamButton, false);
  visit("_stateRed", _stateRed, false);
  visit("_stateBlue", _stateBlue, false);
  visit("_playerRedTableView", _playerRedTableView, false);
  visit("_playerBlueTableView", _playerBlueTableView, false);
  visit("_selectTeamController", _selectTeamController, false);
  visit("_stateLockedBecauseLevel", _stateLockedBecauseLevel, false);
  visit("_lockedUnlockAtLevelText", _lockedUnlockAtLevelText, false);
  visit("_stateLockedBecauseFacebook", _stateLockedBecauseFacebook, false);
  visit("_loginToFacebookButton", _loginToFacebookButton, false);
  visit("_stateActive", _stateActive, false);
  visit("_stateNeedsQualification", _stateNeedsQualification, false);
  visit("_debugButton", _debugButton, false);
}
