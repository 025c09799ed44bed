/*
 * Starts the modal screens' routines as coroutines on their commands. Settings are loaded and
 * configured here, while the wheel, tournaments and event info are handed to injected screens,
 * with a null routine when none is bound.
 */
#include "shell/menu_modals/menu_modal_commands.h"

#include "engine/runtime/enum_table.h"
#include "shell/localization/localization_service.h"

namespace {
// Shares ownership with the existing owners, so the coroutine holding the result keeps the command
// alive while its screen is up.
std::shared_ptr<BaseAsyncCommand> Self(BaseAsyncCommand& command) {
  return std::static_pointer_cast<BaseAsyncCommand>(command.shared_from_this());
}
}  // namespace

std::shared_ptr<engine::RoutineHandle> ShowSettingsAsyncCommand::ExecuteAsync() {
  return StartCoroutine(
      ShowConfiguredModal<SettingsRoot>(Self(*this), [](SettingsRoot& root) { root.Configure(); }).Share());
}

std::shared_ptr<engine::RoutineHandle> ShowSpinningWheelAsyncCommand::ExecuteAsync(
    std::optional<WheelType> initialWheelType) {
  // False leaves the navigation bar in place.
  return StartCoroutine(Run(initialWheelType, false));
}

std::shared_ptr<engine::RoutineHandle> ShowTournamentAsyncCommand::ExecuteAsync(
    std::optional<TournamentMode> tournamentMode) {
  return StartCoroutine(_tournamentsScreen ? _tournamentsScreen->Show(tournamentMode) : nullptr);
}

std::shared_ptr<engine::RoutineHandle> ShowEventInfoAsyncCommand::ExecuteAsync(const RegularEventModel& event) {
  return StartCoroutine(_eventInfoScreen ? _eventInfoScreen->Show(event) : nullptr);
}
