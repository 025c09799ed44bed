/*
 * Runs post-round popups one after another by yielding each command's routine, and passes a
 * tournament mode to the home screen that is already loaded.
 */
#include "shell/prompts/first_round_commands.h"

#include "engine/runtime/exceptions.h"
#include "shell/main_menu/new_home_root.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/post_round_notifications.h"

engine::RoutinePtr ShowFunnelLevel2AsyncCommand::Run() {
  // The coroutine holds this shared pointer, so the command outlives a caller that drops it.
  return Body(std::static_pointer_cast<ShowFunnelLevel2AsyncCommand>(shared_from_this())).Share();
}

engine::Coroutine ShowFunnelLevel2AsyncCommand::Body(std::shared_ptr<ShowFunnelLevel2AsyncCommand> self) {
  // The score result, when the round's statistics are still held; they are cleared then.
  co_yield self->commandFactory()->Get<EoRNotification>()->Run();
  co_yield self->commandFactory()->Get<ShowLevelUpAsyncCommand>()->Run(FunnelLevel);
}

engine::RoutinePtr RedirectTournamentAsyncCommand::Run(TournamentMode tournamentMode) {
  return Body(tournamentMode).Share();
}

engine::Coroutine RedirectTournamentAsyncCommand::Body(TournamentMode tournamentMode) {
  engine::Ref<NewHomeRoot> home = SceneRoot::GetInstance<NewHomeRoot>();
  // Faults the routine, so a caller can tell this from a redirect that worked.
  if (!home) throw engine::InvalidOperationException("The tournament redirect needs the home screen.");
  home->ShowTournament(tournamentMode);
  // Ends a frame later without waiting for the page.
  co_yield nullptr;
}
