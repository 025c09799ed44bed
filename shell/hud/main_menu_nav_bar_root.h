#pragma once
// The main menu's navigation bar (scene "MainMenuNavBar"): up to five buttons (home, inbox,
// wheel, missions, settings) filtered by feature unlock, the first one standing for the
// tournament shown while the tournament overview is up and another tab is selected, a
// selection highlight posed from the bar's HudMinimal clip, and the missions fill.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "foundation/signals/callback.h"
#include "shell/hud/new_home_button.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/hud_roots.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/settings/game_features.h"

class MainMenuNavBarRoot final : public NavBarSceneRoot {
  GAME_SCENE_ROOT(MainMenuNavBarRoot)
 public:
  static constexpr float HighlightSeconds = 0.25f;
  static constexpr float MissionsFillSeconds = 0.2f;
  static constexpr int MissionPointsForFull = 5;

  // NavBar
  NewHomeButtonSettings _buttonSettings;
  std::vector<engine::Ref<engine::GameObject>> _navigationButtons;
  engine::Ref<engine::Image> _missionsFill, _missionsFillHighlighted;
  // Indexed by TournamentMode.
  NewHomeButtonSettings _tournamentButtonSettings;

  void OnPostConstruct() override;
  void Configure();
  void Refresh();
  void SetPage(int page, bool animated) override;
  void OnGotoButtonPressed(int toPage);
  void RefreshMissions(bool animated);
  void LocalizeButtons();

  int page() const { return _page; }
  float highlightSample() const { return _tSample; }
  const NewHomeButtonSettings& activeButtonSettings() const { return _activeButtonSettings; }
  // (page + 1) / number of buttons; 0 without buttons.
  float HighlightPosition(int page) const;

  engine::RoutinePtr CustomTransition(SceneTransition from, SceneTransition to) override;
  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void MoveHighlight(bool animated);
  // Brings the tab screens in line with the selected page: closes the others, opens the
  // selected one. A tap can come while a screen is still loading, showing or closing, when
  // it can be neither closed nor opened yet, so this runs until the screens agree.
  static engine::Coroutine FollowPage(engine::Ref<MainMenuNavBarRoot> self);
  bool FollowStep();
  void OpenTab(NewHomeButtonType type);
  NewHomeButtonType SelectedTab() const;
  void CentreButtons(int count);
  void Start(engine::RoutinePtr routine);
  NewHomeButton* ButtonAt(int index) const;

  NewHomeButtonSettings _activeButtonSettings;
  int _page = 0;
  float _tSample = 0.f;
  bool _configured = false;
  engine::TweenHandle _highlight, _fill, _fillHighlighted;
  std::unique_ptr<Callback<MissionModel&>> _missionListener;
  bool _following = false;
  bool _openedForTap = false;  // the selected tab's screen was opened since the last tap
  NewHomeButtonType _openingTab = NewHomeButtonType::Home;
  std::shared_ptr<engine::RoutineHandle> _opening;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMissionsManager> _missionManager;
  std::shared_ptr<GameFeatures> _gameFeatures;
  HudControllerService* _hudAnimations = nullptr;
  Injection::Injector* _injector = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(NavBarSceneRoot, _commandFactory, _missionManager, _gameFeatures, _hudAnimations, _injector,
              _coroutineRunner)
};

GAME_TYPE_NAME(MainMenuNavBarRoot, "MainMenuNavBarRoot")
