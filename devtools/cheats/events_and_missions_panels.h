#pragma once
// The cheat menu's events and missions panels, and the command that shows the missions one.
#include <memory>

#include "engine/core/game_object.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_regular_events_model.h"

class EventsCheatingPanelRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(EventsCheatingPanelRoot)
 public:
  engine::Ref<engine::GameObject> _toggleButtonBlueprint, _layoutGroup;

  void Start() override {}
  // The first active event's information screen; nothing without an active event.
  std::shared_ptr<engine::RoutineHandle> OnEventPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_toggleButtonBlueprint", _toggleButtonBlueprint, false);
    visit("_layoutGroup", _layoutGroup, false);
  }

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _eventsModel;
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(ModalSceneRoot, _mainPlayer, _eventsModel, _commandFactory)
};

class MissionsCheatingRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(MissionsCheatingRoot)
 public:
  engine::Ref<engine::GameObject> _toggleButtonBlueprint, _toggleGroup;
  MissionModel* _activeMission = nullptr;  // nothing assigns it

  void Configure(MissionDifficulty /*difficulty*/) {}
  // Resets the panel's mission and closes the panel; without a mission it does nothing.
  void OnResetPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_toggleButtonBlueprint", _toggleButtonBlueprint, false);
    visit("_toggleGroup", _toggleGroup, false);
  }

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _missionsManager)
};

// Shows the missions panel over the menu until dismissed (the difficulty is not handed on).
class ShowMissionsCheatingAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(MissionDifficulty difficulty) {
    return StartCoroutine(Run(difficulty));
  }
  engine::RoutinePtr Run(MissionDifficulty difficulty);

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(BaseAsyncCommand, _commandFactory)
};

GAME_TYPE_NAME(EventsCheatingPanelRoot, "EventsCheatingPanelRoot")
GAME_TYPE_NAME(MissionsCheatingRoot, "MissionsCheatingRoot")
GAME_TYPE_NAME(ShowMissionsCheatingAsyncCommand, "ShowMissionsCheatingAsyncCommand")
