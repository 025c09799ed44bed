#pragma once
// The two popups after the player's first round (its score result, then the level-up to
// level 2) and the home screen's redirect to a tournament page, which notifications shown
// over the main menu start. Each command is made by the factory and used once.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/async_command.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/types/tournament_mode.h"

class ShowFunnelLevel2AsyncCommand : public AsyncCommand {
 public:
  static constexpr int FunnelLevel = 2;
  engine::RoutinePtr Run() override;

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowFunnelLevel2AsyncCommand> self);

  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IPendingNotifications> _pendingNotifications;
  GAME_INJECT(AsyncCommand, _mainPlayer, _pendingNotifications)
};

// Needs the home screen loaded (it is started over the main menu).
class RedirectTournamentAsyncCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override { return nullptr; }
  engine::RoutinePtr Run(TournamentMode tournamentMode);

 private:
  static engine::Coroutine Body(TournamentMode tournamentMode);
};

GAME_TYPE_NAME(ShowFunnelLevel2AsyncCommand, "ShowFunnelLevel2AsyncCommand")
GAME_TYPE_NAME(RedirectTournamentAsyncCommand, "RedirectTournamentAsyncCommand")
