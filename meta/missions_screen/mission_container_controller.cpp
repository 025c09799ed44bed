/*
 * Runs one mission row by switching between its in-progress, modify and completed views. Configure
 * must come first, since the modify panel reaches the screen, and through it the prices, by way of
 * this row. After that the state changes through button presses, a model update, or a finished
 * payment reported by the modify panel.
 */
#include "meta/missions_screen/mission_container_controller.h"

#include "meta/missions_screen/missions_root.h"
#include "shell/input_block/block_input_engine.h"

void MissionContainerController::Configure(MissionsRoot& screen) {
  SetState(State::None);
  _screen = &screen;
  // Listeners are added once, so configuring the row again does not make one click fire twice.
  if (!_bound) {
    _bound = true;
    auto self = engine::Ref<MissionContainerController>(this);
    if (_modifyMissionStateButton)
      BlockInputEngineExtensions::AddClickListener(*_modifyMissionStateButton, [self] {
        if (self) self->OnModifyPressed();
      });
    if (_closeModifyMissionStateButton)
      BlockInputEngineExtensions::AddClickListener(*_closeModifyMissionStateButton, [self] {
        if (self) self->OnCloseModifyPressed();
      });
  }
  if (_modifyMissionStateController) _modifyMissionStateController->Configure(*this);
}

void MissionContainerController::UpdateModelAndView(MissionModel& mission) {
  // A completed mission only switches the view; the panels keep what they were last given.
  if (!mission.Completed()) {
    if (_inProgressStateController) _inProgressStateController->UpdateModel(mission);
    if (_modifyMissionStateController) _modifyMissionStateController->UpdateModel(mission);
    if (_completedStateController) _completedStateController->UpdateModel(mission);
  }
  SetState(mission.Completed() ? State::Completed : State::InProgress);
}

void MissionContainerController::OnMissionCompleted(MissionModel& mission) {
  // The screen refreshes its points before the row switches its view.
  if (_screen) _screen->OnMissionCompletedByPaying(mission);
  SetState(State::Completed);
}

void MissionContainerController::OnMissionReplaced(MissionModel& mission) { UpdateModelAndView(mission); }

void MissionContainerController::SetState(State state) {
  _state = state;
  auto show = [](engine::Component* view, bool on) {
    if (view) view->gameObject().SetActive(on);
  };
  show(_inProgressStateController.Get(), state == State::InProgress);
  show(_modifyMissionStateController.Get(), state == State::Modify);
  show(_completedStateController.Get(), state == State::Completed);
}
