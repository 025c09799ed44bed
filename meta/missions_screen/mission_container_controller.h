#pragma once
// One mission row of the missions screen: which of its three state views is on.
#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "meta/missions_screen/mission_state_controllers.h"

class MissionsRoot;

class MissionContainerController final : public engine::Component {
 public:
  enum class State : int { None = 0, InProgress = 1, Modify = 2, Completed = 3 };

  engine::Ref<engine::Button> _modifyMissionStateButton;
  engine::Ref<engine::Button> _closeModifyMissionStateButton;
  engine::Ref<InProgressStateController> _inProgressStateController;
  engine::Ref<ModifyMissionStateController> _modifyMissionStateController;
  engine::Ref<MissionStateController> _completedStateController;

  // State None; keeps the screen; binds the two buttons and the modify panel.
  void Configure(MissionsRoot& screen);
  // The views take a mission in progress; the state follows whether it is completed.
  void UpdateModelAndView(MissionModel& mission);
  // After a paid completion: the screen's points, then Completed.
  void OnMissionCompleted(MissionModel& mission);
  // After a paid replacement: the new mission shown.
  void OnMissionReplaced(MissionModel& mission);
  void OnModifyPressed() { SetState(State::Modify); }
  void OnCloseModifyPressed() { SetState(State::InProgress); }

  State state() const { return _state; }
  // Exactly one state view on (none for None).
  void SetState(State state);
  MissionsRoot* screen() const { return _screen; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_modifyMissionStateButton", _modifyMissionStateButton);
    visit("_closeModifyMissionStateButton", _closeModifyMissionStateButton);
    visit("_inProgressStateController", _inProgressStateController);
    visit("_modifyMissionStateController", _modifyMissionStateController);
    visit("_completedStateController", _completedStateController);
  }

 private:
  MissionsRoot* _screen = nullptr;
  State _state = State::None;
  bool _bound = false;
};

GAME_TYPE_NAME(MissionContainerController, "MissionContainerController")
