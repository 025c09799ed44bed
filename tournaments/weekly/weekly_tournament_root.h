/*
 * Declares the weekly leaderboard page, the controller of one player row, and the command that
 * fills the page's table with rows. The page takes its countdown from the shared weekly model, and
 * the command gets its model by injection, names the players to spawn and makes a table cell for
 * each entry. A row holds a reference back to the page together with its own entry, and the page
 * can open a profile modal for such an entry. The page also holds on to the current command,
 * because the table goes on using it as its data source after the build has started.
 */
#pragma once
// The weekly page of the all-tournaments screen: the friends' leaderboard of the week
// (only the player's own row while logged out), the countdown, the send-lives cell and
// the play button (boost selection once unlocked, else a boosts-locked round).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/table_view.h"
#include "engine/ui/button.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "tournaments/models/weekly_tournament_model.h"
#include "tournaments/screens/tournament_scene_root.h"

class WeeklyTournamentRoot;

class WeeklyBaseCellController : public NewBaseCellController {
 public:
  // The field has the same name as its type, so inside this class the plain name means the field.
  // The type has to be written with a leading :: here and in Configure.
  engine::Ref<::WeeklyTournamentRoot> WeeklyTournamentRoot;
  int Row = 0;
  // Only stores the page and the row index. An override that skips this base version leaves the
  // page reference empty and Row at 0.
  virtual void Configure(engine::Ref<::WeeklyTournamentRoot> page, int row) {
    WeeklyTournamentRoot = std::move(page);
    Row = row;
  }
};

class WeeklyPlayerCellController final : public engine::Copyable<WeeklyPlayerCellController, WeeklyBaseCellController> {
 public:
  // Position materials: the rank label's colour per podium place.
  engine::Color _userGold = engine::Color::FromRgb(0xC98A00), _userSilver = engine::Color::FromRgb(0x7D8793),
                _userBronze = engine::Color::FromRgb(0xA0561E), _userBasic = engine::Color::FromRgb(0x3A2850);
  engine::Ref<engine::Image> _rankingReward, _rankingBg;
  engine::Ref<engine::Label> _rankingTxt;
  engine::Ref<ImageCacheSpriteBehaviour> _userImageCache;
  engine::Ref<engine::Label> _userLvlTxt, _userNameTxt, _userScoreTxt, _debugFacebookIdText;
  engine::Ref<engine::Button> _cellInteractionButton;

  void SetWeeklyTournamentPlayerModel(std::shared_ptr<WeeklyTournamentPlayerModel> entry);
  void SetUserAndUpdateView(std::shared_ptr<WeeklyTournamentPlayerModel> entry);
  bool IsMainPlayer(const std::optional<FacebookUserData>& user) const;
  void OnDataChanged();
  void OnCellInteraction();
  // Names the cell "Player_" and the entry's user id.
  void NameAfter(const std::shared_ptr<WeeklyTournamentPlayerModel>& entry);
  // Returns a reference to the cell's own member, which is empty until an entry is set and follows
  // later changes. Copy the shared_ptr to hold on to one particular entry.
  const std::shared_ptr<WeeklyTournamentPlayerModel>& playerModel() const { return _playerModel; }
  void Start() override;

  // The base goes first so that inherited references are visited too. Each Ref field of this class
  // is passed under its own name; a new Ref field needs a line here as well.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    WeeklyBaseCellController::VisitReferences(visit);
    visit("_rankingReward", _rankingReward, false);
    visit("_rankingBg", _rankingBg, false);
    visit("_rankingTxt", _rankingTxt, false);
    visit("_userImageCache", _userImageCache, false);
    visit("_userLvlTxt", _userLvlTxt, false);
    visit("_userNameTxt", _userNameTxt, false);
    visit("_userScoreTxt", _userScoreTxt, false);
    visit("_debugFacebookIdText", _debugFacebookIdText, false);
    visit("_cellInteractionButton", _cellInteractionButton, false);
  }

 private:
  std::shared_ptr<WeeklyTournamentPlayerModel> _playerModel;
  bool _wired = false;
};

class WeeklyTournamentRoot final : public TournamentSceneRoot {
  GAME_SCENE_ROOT(WeeklyTournamentRoot)
 public:
  engine::Ref<engine::TableView> _playersTableView;
  engine::Ref<WeeklyPlayerCellController> _blueprintPlayerCell;
  engine::Ref<engine::GameObject> _sendLivesCell;
  engine::Ref<engine::Button> _sendLivesButton;

  ::TournamentModel* TournamentModel() const override { return _wtModel.get(); }
  // A constant answer that does not look at the model, so it holds even while _wtModel is still
  // empty.
  bool CanUserPlay() const override { return true; }
  void OnPlayPressed() override;
  void ConfigureTournamentSpecific() override;
  // The null test has to come first, since this may be asked before a model is present; without a
  // model there is no countdown.
  bool ShouldDisplayCountdownTimer() const override { return _wtModel && _wtModel->MeetsMinimumRequirements(); }
  // An empty result means there is no time to show, either because the page has no model or
  // because the model itself gives none.
  std::optional<engine::TimeSpan> GetRemainingTime() const override {
    return _wtModel ? _wtModel->GetRemainingTime() : std::nullopt;
  }
  void RebuildView() override;
  void UpdateLivesSendCell();
  void OnSendLivesButtonTapped();
  // The row's profile modal, created through the page's command factory.
  void ShowProfile(std::shared_ptr<WeeklyTournamentPlayerModel> entry, std::shared_ptr<const engine::Sprite> avatar);
  // A plain pointer without ownership: it can be null, and the page's shared_ptr is what the page
  // contributes to keeping the model alive.
  WeeklyTournamentModel* wtModel() const { return _wtModel.get(); }
  // The table's current data source (kept alive until the next build).
  const std::shared_ptr<class RebuildWeeklyTournamentTableAsyncCommand>& tableCommand() const { return _tableCommand; }
  bool firstRebuild() const { return _firstRebuild; }

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    TournamentSceneRoot::VisitReferences(visit);
    visit("_playersTableView", _playersTableView, false);
    visit("_blueprintPlayerCell", _blueprintPlayerCell, false);
    visit("_sendLivesCell", _sendLivesCell, false);
    visit("_sendLivesButton", _sendLivesButton, false);
  }

 private:
  // Static, with the page passed as a Ref by value: the coroutine frame then holds its own Ref
  // across suspensions instead of a bare this pointer.
  static engine::Coroutine BuildActiveView(engine::Ref<WeeklyTournamentRoot> self);

  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  // The class keyword inside the type declares the command on the spot, as its definition comes
  // further down. A shared_ptr member may name a type that is still incomplete.
  std::shared_ptr<class RebuildWeeklyTournamentTableAsyncCommand> _tableCommand;
  std::unique_ptr<Callback<>> _modelListener;
  bool _firstRebuild = true;
  GAME_INJECT(TournamentSceneRoot, _wtModel)
};

class RebuildWeeklyTournamentTableAsyncCommand final
    : public RebuildTournamentTableAsyncCommand<WeeklyTournamentPlayerModel> {
 public:
  // Adds nothing to the run itself: both arguments are moved on to the base, and the weekly part
  // lies in the two overrides below.
  engine::RoutinePtr Execute(engine::Ref<engine::TableView> table, RebuildTournamentTableConfiguration config) {
    return ExecuteInternal(std::move(table), std::move(config));
  }
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetPlayersToSpawn() override;
  engine::TableViewCell* SpawnPlayerCell(engine::TableView& table, const std::shared_ptr<WeeklyTournamentPlayerModel>& entry,
                                         int row) override;

 private:
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  // Not owned, and null until injection has filled it in.
  Injection::Injector* _injector = nullptr;
  GAME_INJECT(RebuildTournamentTableAsyncCommand<WeeklyTournamentPlayerModel>, _wtModel, _injector)
};

void RegisterWeeklyTournamentScreens();

GAME_TYPE_NAME(WeeklyPlayerCellController, "WeeklyPlayerCellController")
GAME_TYPE_NAME(WeeklyTournamentRoot, "WeeklyTournamentRoot")
GAME_TYPE_NAME(RebuildWeeklyTournamentTableAsyncCommand, "RebuildWeeklyTournamentTableAsyncCommand")
