#pragma once
// The missions screen: the three daily missions (one row per difficulty) with their modify
// panels, the mission points towards the special-mission round and, with five points, the
// unlocked special level and its play button.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "meta/missions_screen/mission_container_controller.h"
#include "meta/missions_screen/progress_controller.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/game_features.h"
#include "round/model/game_mode.h"

class MissionsRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(MissionsRoot)
 public:
  engine::Ref<ProgressController> _progressController;
  engine::Ref<MissionContainerController> _easyMissionContainerController;
  engine::Ref<MissionContainerController> _mediumMissionContainerController;
  engine::Ref<MissionContainerController> _hardMissionContainerController;
  engine::Ref<engine::GameObject> _missionsProgress;  // the points view
  engine::Ref<engine::GameObject> _levelUnlocked;
  engine::Ref<engine::GameObject> _searchLights;
  engine::Ref<engine::Button> _playButton;
  engine::Ref<engine::Label> _specialLevelName;
  engine::Ref<engine::Label> _specialLevelDescription;

  // Once, before the screen is shown: the daily check, the rows, the points and the
  // special level; with hideNavBar the bottom bar leaves while the screen shows.
  void Configure(bool hideNavBar);
  void UpdatePointsSlider();
  // The special level's name and description, by the mode CurrentSpecialLevel answers.
  void Localize();
  // The points view, or the unlocked special level once there are five points.
  void UpdateView();
  void OnMissionCompletedByPaying(MissionModel& mission);
  // Starts the special-mission round (not waited for).
  void OnPlayPressed();

  // The name and description keys of a special level; null for Normal, Grinding and others.
  static const char* SpecialLevelNameKey(GameMode mode);
  static const char* SpecialLevelDescriptionKey(GameMode mode);

  IMissionsManager* missions() const { return MissionsManager.get(); }
  CommandFactory* commandFactory() const { return _commandFactory; }
  Foundation::CoroutineRunner* coroutineRunner() const { return _coroutineRunner; }
  MissionContainerController* RowOf(MissionDifficulty difficulty) const;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_progressController", _progressController);
    visit("_easyMissionContainerController", _easyMissionContainerController);
    visit("_mediumMissionContainerController", _mediumMissionContainerController);
    visit("_hardMissionContainerController", _hardMissionContainerController);
    visit("_missionsProgress", _missionsProgress);
    visit("_levelUnlocked", _levelUnlocked);
    visit("_searchLights", _searchLights, false);
    visit("_playButton", _playButton);
    visit("_specialLevelName", _specialLevelName);
    visit("_specialLevelDescription", _specialLevelDescription);
  }

  std::shared_ptr<IMissionsManager> MissionsManager;

 private:
  bool _playBound = false;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  GAME_INJECT(ModalSceneRoot, MissionsManager, _mainPlayer, _coroutineRunner, _commandFactory, _gameFeatures,
              _funnelTracking, _regularEventsModel)
};

// The real screen behind the shell's ShowMissionsAsyncCommand: the "open_missions" event,
// then the screen loaded, configured and shown until it is closed.
class MetaMissionsScreen final : public MissionsScreen, public Injection::Injectable {
 public:
  engine::RoutinePtr Show(bool hideNavBar) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Registers the "Missions" scene.
void RegisterMissionsScreen();

GAME_TYPE_NAME(MissionsRoot, "MissionsRoot")
GAME_TYPE_NAME(MetaMissionsScreen, "MetaMissionsScreen")
