/*
 * Declares the components that make up the team battle page, and the command that fills one team's
 * table. The root holds the injected model, configuration and backend, the widget references that
 * the scene builder writes into its public members, and a view state naming the team shown. Rows
 * and the charm icons inside them receive root, player and team colour through Configure, so one
 * row template can serve both teams. The table command stores a team colour in Execute and hands
 * over to its base class, which reaches the team-specific work through two overrides. The
 * remembered scores and jackpot are static, so they outlive a root.
 */
#pragma once
// The team battle page of the all-tournaments screen: a locked panel (level or social
// login missing), a qualification panel, or the battle: both team scores with the leading
// marker, the shared jackpot, the banner of the team shown and that team's table. Scores
// and jackpot count up from what this run showed last.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/animation/animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/table_view.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "tournaments/models/team_battle_model.h"
#include "tournaments/screens/tb_player_cell_assets_mappings.h"
#include "tournaments/screens/tournament_scene_root.h"
#include "tournaments/team_battle/charm_popups.h"

// Needed because the two cell classes below take a reference to the root, which is itself defined
// after them.
class TeamBattleRoot;

class TeamBattlePlayerCellCharmController final : public engine::Copyable<TeamBattlePlayerCellCharmController>,
                                                  public Injection::Injectable {
 public:
  std::shared_ptr<const TbPlayerCellAssetsMappings> _assetMapping;
  engine::Ref<engine::Label> _quanitityTxt;
  // Two stacked images: _image is bound to the icon's "Empty" child and _imageProgress to the
  // vertically filled "Fill" child over it.
  engine::Ref<engine::Image> _image, _imageProgress;
  std::shared_ptr<TeamBattlePlayer> _player;
  TeamBattleTeam::Color _teamColor = TeamBattleTeam::Color::Blue;
  TeamBattleCharm CharmType = TeamBattleCharm::Daily;

  void Configure(engine::Ref<TeamBattleRoot> root, TeamBattleCharm charm, std::shared_ptr<TeamBattlePlayer> player,
                 TeamBattleTeam::Color color);
  // Names the icon's own widget references. The shared assets, the player and the colour are not
  // engine references and are left out.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_quanitityTxt", _quanitityTxt, false);
    visit("_image", _image, false);
    visit("_imageProgress", _imageProgress, false);
  }

 private:
  std::shared_ptr<IFacebookManager> _facebookManager;
  GAME_INJECT(Injection::Injectable, _facebookManager)
};

class TeamBattlePlayerCellController final : public engine::Copyable<TeamBattlePlayerCellController, NewBaseCellController> {
 public:
  std::shared_ptr<const TbPlayerCellAssetsMappings> _assetMapping;
  engine::Ref<ImageCacheSpriteBehaviour> _userImageCache;
  engine::Ref<engine::Label> _userNameTxt, _userScoreTxt, _bonusTxt;
  engine::Ref<TeamBattlePlayerCellCharmController> _dailyCharm, _roundCharm, _boostCharm;
  engine::Ref<engine::Button> _cellInteractionButton;
  // Handed in through Configure and, unlike the child widgets, not reported in VisitReferences.
  engine::Ref<TeamBattleRoot> _tbRoot;
  std::shared_ptr<TeamBattlePlayer> _player;
  TeamBattleTeam::Color _teamColor = TeamBattleTeam::Color::Blue;

  void Configure(engine::Ref<TeamBattleRoot> root, std::shared_ptr<TeamBattlePlayer> player, TeamBattleTeam::Color color,
                 int row);
  void OnCellInteraction();
  CharmsOverviewRoot::Configuration GetCharmsOverviewConfiguration() const;
  CharmsOverviewRoot::CharmConfiguration GetCharmsOverviewCharmConfiguration(TeamBattleCharm charm) const;
  CharmsOverviewRoot::CharmConfiguration GetCharmsOverviewTeamBonusConfiguration() const;
  // "+" and the row team's bonus plus the charm bonus in whole percent (halves to even), "%".
  static std::string BonusText(float teamBonus, float charmBonus);

  void OnEnable() override;
  void OnDisable() override;
  // Visits the base class's references first, then the row's own widgets; dropping the base call
  // would leave the inherited ones unvisited.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    NewBaseCellController::VisitReferences(visit);
    visit("_userImageCache", _userImageCache, false);
    visit("_userNameTxt", _userNameTxt, false);
    visit("_userScoreTxt", _userScoreTxt, false);
    visit("_bonusTxt", _bonusTxt, false);
    visit("_dailyCharm", _dailyCharm, false);
    visit("_roundCharm", _roundCharm, false);
    visit("_boostCharm", _boostCharm, false);
    visit("_cellInteractionButton", _cellInteractionButton, false);
  }

 private:
  engine::OwnedSubscription _click;
};

class TeamBattleTeamSelectionAnimationController final : public engine::Copyable<TeamBattleTeamSelectionAnimationController> {
 public:
  std::shared_ptr<const engine::AnimationClip> _selectRedClip, _selectBlueClip;
  engine::Ref<engine::Animation> _teamSelectionAnimation;

  // Looks on its own game object, so this component must sit on the same object as the Animation.
  // The scene builder sets the same reference when it adds both to the banner.
  void Awake() override { _teamSelectionAnimation = gameObject().GetComponent<engine::Animation>(); }
  void SetupTeamSelection(TeamBattleTeam::Color color, bool forceLastFrame);
  // Takes no colour, so the team has to be chosen through SetupTeamSelection first.
  void PlayTeamSelection();
};

class ScaleComponent final : public engine::Copyable<ScaleComponent> {
 public:
  engine::Ref<engine::RectTransform> _targetRectTransform;
  // One handle for both kinds of scaling, which lets StopAnimations end whichever was started
  // without knowing which it was.
  engine::SequenceHandle _tweenSequence;

  void ScaleTargetPingPong(float from, float to, float duration, int loopsCount);
  void ScaleTargetOnce(float from, float to, float duration, float delay);
  void StopAnimations();
  // Stops the tween with the component, so that no sequence goes on scaling a target after its
  // owner is gone.
  void OnDestroy() override { StopAnimations(); }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_targetRectTransform", _targetRectTransform, false);
  }
};

class TeamBattleRoot final : public TournamentSceneRoot {
  GAME_SCENE_ROOT(TeamBattleRoot)
 public:
  // Names the team whose table is shown; the locked and qualification panels have no value here.
  // None is the starting value, so the first choice of a team differs from the current state
  // whichever team it is.
  enum class ViewState : int { None = -1, ActiveRed = 0, ActiveBlue = 1 };

  // Scroll view of the red table. The blue table's goes into the inherited _scrollRect.
  engine::Ref<engine::ScrollRect> _scrollRect2;
  engine::Ref<engine::Button> _jackpotBarButton;
  engine::Ref<engine::Label> _jackpotGoldQuantityTxt, _jackpotCoinsQuantityTxt;
  // Inactive row template, shared by the red and the blue table.
  engine::Ref<TeamBattlePlayerCellController> _blueprintPlayerCell;
  // Leading Team Obj setup
  engine::Ref<engine::GameObject> _leadingObj;
  // Zero-size points at the outer top corners of the two team buttons, where the leading marker
  // can be placed.
  engine::Ref<engine::RectTransform> _leadingObjPositionRed, _leadingObjPositionBlue;
  // Team View setup
  engine::Ref<engine::Label> _blueTeamScoreTxt, _redTeamScoreTxt;
  engine::Ref<engine::Button> _redTeamButton, _blueTeamButton;
  engine::Ref<engine::GameObject> _stateRed, _stateBlue;
  engine::Ref<engine::TableView> _playerRedTableView, _playerBlueTableView;
  engine::Ref<TeamBattleTeamSelectionAnimationController> _selectTeamController;
  // States
  engine::Ref<engine::GameObject> _stateLockedBecauseLevel;
  engine::Ref<engine::Label> _lockedUnlockAtLevelText;
  engine::Ref<engine::GameObject> _stateLockedBecauseFacebook;
  // Built beside the login panel, not inside it, so it has to be shown and hidden separately from
  // _stateLockedBecauseFacebook.
  engine::Ref<engine::Button> _loginToFacebookButton;
  engine::Ref<engine::GameObject> _stateActive, _stateNeedsQualification;
  // Debug
  engine::Ref<engine::Button> _debugButton;

  // Class-wide: what this run showed last.
  static std::optional<TeamBattleJackpot> _previousJackpot;
  // Empty means nothing has been shown yet in this run, which is different from a remembered score
  // of 0.
  static std::optional<std::int32_t> _previousBlueTeamScore, _previousRedTeamScore;
  static void ResetRememberedValues();

  ::TournamentModel* TournamentModel() const override { return TbModel.get(); }
  void OnPlayPressed() override;
  void ConfigureTournamentSpecific() override;
  bool ShouldDisplayCountdownTimer() const override;
  // Without a model there is no time to report, and the result is empty instead of a null
  // dereference.
  std::optional<engine::TimeSpan> GetRemainingTime() const override {
    return TbModel ? TbModel->GetRemainingTime() : std::nullopt;
  }
  void RebuildView() override;

  ViewState State() const { return _state; }
  void SetState(ViewState state);
  void OnTeamButtonPressed(TeamBattleTeam::Color color);
  void OnJackpotBarButtonPressed();
  engine::RoutinePtr AnimateJackpotChange(TeamBattleJackpot previous, TeamBattleJackpot current);

  // Gives null when there is no model or when it is of another kind, so check the result before
  // use.
  GameTeamBattleModel* tbModel() const { return dynamic_cast<GameTeamBattleModel*>(TbModel.get()); }
  const std::shared_ptr<TeamBattleConfiguration>& configuration() const { return _configuration; }
  IBackend* backend() const { return _backend.get(); }
  bool firstRebuild() const { return _firstRebuild; }
  // The inline "class" introduces the command's name, as its definition comes after this one.
  const std::shared_ptr<class RebuildTeamBattleTableAsyncCommand>& tableCommand() const { return _tableCommand; }

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

  std::shared_ptr<TeamBattleModel> TbModel;

 private:
  void BuildLockedView();
  void BuildActiveView();
  // Blue comes first here and in UpdateTeamTable, while ViewState lists red first. Both arguments
  // are plain integers, so the compiler will not notice a swap.
  void UpdateScores(std::int32_t blueScore, std::int32_t redScore);
  void UpdateTeamTable(std::int32_t blueScore, std::int32_t redScore);
  void UpdateJackpot();

  std::shared_ptr<TeamBattleConfiguration> _configuration;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<class RebuildTeamBattleTableAsyncCommand> _tableCommand;
  std::unique_ptr<Callback<>> _modelListener;
  engine::OwnedSubscription _jackpotClick;
  bool _firstRebuild = true;
  ViewState _state = ViewState::None;
  // First the base class, then the members to be injected; a new dependency has to join this list
  // as well as be declared.
  GAME_INJECT(TournamentSceneRoot, TbModel, _configuration, _funnelTracking, _backend)
};

class RebuildTeamBattleTableAsyncCommand final : public RebuildTournamentTableAsyncCommand<TeamBattlePlayer> {
 public:
  engine::RoutinePtr Execute(engine::Ref<engine::TableView> table, RebuildTournamentTableConfiguration config,
                             TeamBattleTeam::Color color) {
    // Must be stored before the base class starts, since neither GetPlayersToSpawn nor
    // SpawnPlayerCell is passed a colour. An instance holds a single colour, so it can work for
    // one team at a time.
    _activeTeamColor = color;
    return ExecuteInternal(std::move(table), std::move(config));
  }
  std::vector<std::shared_ptr<TeamBattlePlayer>> GetPlayersToSpawn() override;
  engine::TableViewCell* SpawnPlayerCell(engine::TableView& table, const std::shared_ptr<TeamBattlePlayer>& player,
                                         int row) override;

 private:
  std::shared_ptr<TeamBattleModel> _tbModel;
  // A plain pointer: the command uses the injector but does not own it.
  Injection::Injector* _injector = nullptr;
  TeamBattleTeam::Color _activeTeamColor = TeamBattleTeam::Color::Blue;
  GAME_INJECT(RebuildTournamentTableAsyncCommand<TeamBattlePlayer>, _tbModel, _injector)
};

void RegisterTeamBattleScreens();

// Keep this list in step with the enumerators of ViewState.
GAME_ENUM(TeamBattleRoot::ViewState, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(ActiveRed), GAME_ENUM_VALUE(ActiveBlue))
GAME_TYPE_NAME(TeamBattlePlayerCellCharmController, "TeamBattlePlayerCellCharmController")
GAME_TYPE_NAME(TeamBattlePlayerCellController, "TeamBattlePlayerCellController")
GAME_TYPE_NAME(TeamBattleTeamSelectionAnimationController, "TeamBattleTeamSelectionAnimationController")
GAME_TYPE_NAME(ScaleComponent, "ScaleComponent")
GAME_TYPE_NAME(TeamBattleRoot, "TeamBattleRoot")
GAME_TYPE_NAME(RebuildTeamBattleTableAsyncCommand, "RebuildTeamBattleTableAsyncCommand")
