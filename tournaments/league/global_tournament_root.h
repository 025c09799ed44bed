/*
 * Declares a page, its table cell, the command that fills the table and a small relay for
 * animation events. The page hands its cell template to the command, which copies or reuses cells
 * and gives each one a reference back to the page for its clicks. Scene objects are public
 * references listed by name in VisitReferences, while models and services arrive through
 * GAME_INJECT. The implementation tests these references before use, so a scene may leave some of
 * them empty.
 */
#pragma once
// The league page of the all-tournaments screen: the player's league (a posed animation of
// the league badges), the countdown and the group's leaderboard with flags, avatars and
// the rewarded ranks' marks; a qualification view before the player qualifies and a
// locked view before the feature unlocks. Opens the profile and rewards popups and runs
// the profile tutorial once, on the level the league unlocks.
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/table_view.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "tournaments/league/league_data.h"
#include "tournaments/models/global_tournament_model.h"
#include "tournaments/screens/tournament_scene_root.h"

// Declared ahead because cell and page refer to each other.
class GlobalTournamentRoot;

// One row of the table. Instances are copies of the page's template and are filled anew by
// Configure when the table reuses them.
class GtPlayerCellController final : public engine::Copyable<GtPlayerCellController, NewBaseCellController> {
 public:
  // Kept after Configure because the profile button and the tutorial read it later.
  std::shared_ptr<GlobalTournamentPlayerModel> PlayerModel;
  // The rank label's font materials: gold, silver, bronze, basic.
  engine::Color _goldMaterial = engine::Color::FromRgb(0xC98A00), _silverMaterial = engine::Color::FromRgb(0x7D8793),
                _bronzeMaterial = engine::Color::FromRgb(0xA0561E), _basicMaterial = engine::Color::FromRgb(0x3A2850);
  engine::Ref<engine::Label> _rankLabel;
  engine::Ref<engine::Image> _rankBackground;
  engine::Ref<ImageCacheSpriteBehaviour> _avatarImage;
  engine::Ref<engine::Label> _levelLabel;  // not filled
  engine::Ref<engine::Label> _nameLabel, _scoreLabel;
  engine::Ref<engine::Button> _playerInfoButton, _rewardsInfoButton;
  engine::Ref<engine::Image> _rewardImage;
  // Starts out with the generated table, so a copied cell can look up flags without any setup.
  std::shared_ptr<const GlobalTournamentFlags> _flags = GlobalTournamentFlags::Generated();
  engine::Ref<engine::Image> _flagImage;
  // May be shorter than the number of rewarded ranks or hold null entries; the reward image is
  // hidden for those.
  std::vector<std::shared_ptr<const engine::Sprite>> _rewardSprites;  // by rank - 1
  // Set by Configure, not through VisitReferences; until then clicks on the cell do nothing.
  engine::Ref<GlobalTournamentRoot> _root;

  void Configure(engine::Ref<GlobalTournamentRoot> root, std::shared_ptr<GlobalTournamentPlayerModel> player,
                 const std::vector<GlobalTournamentRewards::Reward>* rewards, int row);
  void Start() override;
  // A reference missing from this list is not seen by the visitor, so a new scene field needs its
  // own line here, under its exact name.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    NewBaseCellController::VisitReferences(visit);
    visit("_rankLabel", _rankLabel, false);
    visit("_rankBackground", _rankBackground, false);
    visit("_avatarImage", _avatarImage, false);
    visit("_levelLabel", _levelLabel, false);
    visit("_nameLabel", _nameLabel, false);
    visit("_scoreLabel", _scoreLabel, false);
    visit("_playerInfoButton", _playerInfoButton, false);
    visit("_rewardsInfoButton", _rewardsInfoButton, false);
    visit("_rewardImage", _rewardImage, false);
    visit("_flagImage", _flagImage, false);
  }

 private:
  bool _wired = false;
};

// Sits on the league animation and hands its per-league events to the page.
class GlobalTournamentLeagueAnimationController final : public engine::Copyable<GlobalTournamentLeagueAnimationController> {
 public:
  // While this is empty, the animation's events are dropped.
  engine::Ref<GlobalTournamentRoot> _root;
  // The index is compared with the numeric value of the player's league, so the events must carry
  // the leagues' enum values.
  void PlayLeagueProgression(int leagueIndex);
};

class GlobalTournamentRoot final : public TournamentSceneRoot {
  GAME_SCENE_ROOT(GlobalTournamentRoot)
 public:
  std::shared_ptr<const GlobalTournamentLeagueDataMappings> _leagueDataMappings =
      GlobalTournamentLeagueDataMappings::Generated();
  // Read by the cells through their page reference when a player has chosen a picture.
  std::shared_ptr<const GlobalTournamentAvatarMapping> _avatarMapping = GlobalTournamentAvatarMapping::Generated();
  // League views.
  engine::Ref<engine::Image> _leagueImage;
  engine::Ref<engine::Label> _leagueNameLabel;
  engine::Ref<engine::Animation> _leagueAnimation;
  engine::Ref<engine::Button> _leaguesInfoButton;
  // State views.
  engine::Ref<engine::GameObject> _lockedView;
  engine::Ref<engine::Label> _lockedText;
  engine::Ref<engine::GameObject> _qualificationView;
  engine::Ref<engine::GameObject> _tutorialObject;  // the profile tutorial's layer
  // The blueprint for player rows; its reuse identifier is what the command asks the table for.
  engine::Ref<GtPlayerCellController> _playerCellTemplate;
  engine::Ref<engine::TableView> _tableView;
  engine::Ref<engine::GameObject> _tableContainer;
  // Empty until a table build has finished. It keeps its value through later builds until the next
  // one ends.
  std::optional<int> _mainPlayerRow;

  ::TournamentModel* TournamentModel() const override { return _gtModel.get(); }
  void OnPlayPressed() override;
  void ConfigureTournamentSpecific() override;
  bool ShouldDisplayCountdownTimer() const override;
  // Without a model there is no remaining time, which also hides the countdown.
  std::optional<engine::TimeSpan> GetRemainingTime() const override {
    return _gtModel ? _gtModel->GetRemainingTime() : std::nullopt;
  }
  void RebuildView() override;
  bool AreVideoAdsAvailable() const override;

  // Shared by the cell's button and the end of the tutorial; a null player opens nothing.
  void ShowPlayerInfo(std::shared_ptr<GlobalTournamentPlayerModel> player);
  void ShowTournamentRewardsInfo();
  void PlayLeagueProgression(int leagueIndex);
  void OnCheatButtonPressed() {}
  // Poses the league view on the league's frame (frame 0 when locked).
  void SetLeagueView(std::optional<GlobalTournamentLeague> league, bool locked);

  // Null when the model is absent or of another type, so callers have to test it.
  GameGlobalTournamentModel* gtModel() const { return dynamic_cast<GameGlobalTournamentModel*>(_gtModel.get()); }
  // Null until the first table build starts, then the latest command, whether or not it has
  // finished.
  const std::shared_ptr<class RebuildGlobalTournamentTableAsyncCommand>& tableCommand() const { return _tableCommand; }
  bool firstRebuild() const { return _firstRebuild; }
  // Null when the table has no cell for the row or the cell is of another type.
  GtPlayerCellController* CellForRow(int row) const;

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    TournamentSceneRoot::VisitReferences(visit);
    visit("_leagueImage", _leagueImage, false);
    visit("_leagueNameLabel", _leagueNameLabel, false);
    visit("_leagueAnimation", _leagueAnimation, false);
    visit("_leaguesInfoButton", _leaguesInfoButton, false);
    visit("_lockedView", _lockedView, false);
    visit("_lockedText", _lockedText, false);
    visit("_qualificationView", _qualificationView, false);
    visit("_tutorialObject", _tutorialObject, false);
    visit("_playerCellTemplate", _playerCellTemplate, false);
    visit("_tableView", _tableView, false);
    visit("_tableContainer", _tableContainer, false);
  }

 private:
  // Static and given a reference instead of this, so that after a wait the coroutine can find out
  // whether the page still exists.
  static engine::Coroutine BuildActiveView(engine::Ref<GlobalTournamentRoot> self);
  static engine::Coroutine TutorialRoutine(engine::Ref<GlobalTournamentRoot> self);
  void CheckTutorial();

  // Held by its base type; state, rewards and tutorial records need the cast that gtModel and the
  // helpers in the source file make.
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  std::shared_ptr<TeamBattleModel> _tbModel;  // injected, unused
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<class RebuildGlobalTournamentTableAsyncCommand> _tableCommand;
  // Owned here because unsubscribing in OnDestroy needs the same object that was added.
  std::unique_ptr<Callback<>> _modelListener;
  bool _firstRebuild = true;
  GAME_INJECT(TournamentSceneRoot, _gtModel, _tbModel, _funnelTracking)
};

// Supplies the players and the cells for the table; the base class drives the rebuild and calls
// the two overrides.
class RebuildGlobalTournamentTableAsyncCommand final
    : public RebuildTournamentTableAsyncCommand<GlobalTournamentPlayerModel> {
 public:
  // Opens the base's internal routine to the page. The page waits for the returned routine before
  // it reads MainPlayerRow.
  engine::RoutinePtr Execute(engine::Ref<engine::TableView> table, RebuildTournamentTableConfiguration config) {
    return ExecuteInternal(std::move(table), std::move(config));
  }
  std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> GetPlayersToSpawn() override;
  engine::TableViewCell* SpawnPlayerCell(engine::TableView& table,
                                         const std::shared_ptr<GlobalTournamentPlayerModel>& player, int row) override;

 private:
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  // Not owned. When null, new cells are still created but go without injection.
  Injection::Injector* _injector = nullptr;
  GAME_INJECT(RebuildTournamentTableAsyncCommand<GlobalTournamentPlayerModel>, _gtModel, _injector)
};

void RegisterGlobalTournamentScreens();

GAME_TYPE_NAME(GtPlayerCellController, "GtPlayerCellController")
GAME_TYPE_NAME(GlobalTournamentLeagueAnimationController, "GlobalTournamentLeagueAnimationController")
GAME_TYPE_NAME(GlobalTournamentRoot, "GlobalTournamentRoot")
GAME_TYPE_NAME(RebuildGlobalTournamentTableAsyncCommand, "RebuildGlobalTournamentTableAsyncCommand")
