#pragma once
// Folds the mergeable calls of an offline queue into one merge call, and applies the
// merge call's answer to the player.
#include <memory>

#include "economy/backend/backend_call_container.h"
#include "economy/backend/merge_call.h"
#include "foundation/commands/base_command.h"
#include "shell/neighbours/i_main_player.h"

class MergeBackendCallsCommand : public BaseCommand {
 public:
  static constexpr const char* MergeReason = "Merge call";

  // The new queue: the merge call first (unless it carries no change), then every call
  // that is not mergeable in its old order. The given queue is emptied. The merge
  // carries the player's level and experience of this moment.
  BackendCallContainers RunMergeCalls(BackendCallContainers& queue);
  // Applies a successful answer's game state to the player through the game-state
  // transaction; members the answer lacks stay as they are. Does nothing otherwise.
  void RunUpdateGameStateResponse(const MergeCall& call);

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseCommand, _mainPlayer)
};

GAME_TYPE_NAME(MergeBackendCallsCommand, "MergeBackendCallsCommand")
