/*
 * Handles the buttons of the events and missions panels and the command that loads the missions
 * panel as a modal.
 */
#include "devtools/cheats/events_and_missions_panels.h"

#include "engine/core/coroutine.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/load_modal_scene_command.h"

std::shared_ptr<engine::RoutineHandle> EventsCheatingPanelRoot::OnEventPressed() {
  if (!_eventsModel) return nullptr;
  const auto active = _eventsModel->GetActiveEvents();
  // Null tells the caller that nothing was started. With several active events only the first is
  // shown.
  if (active.empty()) return nullptr;
  return _commandFactory->Get<ShowEventInfoAsyncCommand>()->ExecuteAsync(active.front());
}

void MissionsCheatingRoot::OnResetPressed() {
  // Without a mission or manager the panel stays open.
  if (!_activeMission || !_missionsManager) return;
  _missionsManager->CI_Reset(*_activeMission);
  Dismiss();
}

engine::RoutinePtr ShowMissionsCheatingAsyncCommand::Run(MissionDifficulty /*difficulty*/) {
  // The command is passed as a parameter, so the coroutine's frame keeps it alive; a capture would
  // die with the temporary lambda.
  return [](std::shared_ptr<ShowMissionsCheatingAsyncCommand> self) -> engine::Coroutine {
    auto load = self->_commandFactory->Get<LoadModalSceneCommand<MissionsCheatingRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    // The root can be checked only after the load has been waited for; without one, nothing is
    // shown.
    if (!load->LoadedSceneRoot()) co_return;
    engine::RoutinePtr shown = load->ShowModal(true);
    if (shown) co_yield shown;
  }(std::static_pointer_cast<ShowMissionsCheatingAsyncCommand>(shared_from_this()))
             .Share();
}
