#pragma once
// Folds the mergeable calls of an offline queue into one merge call, and applies the
// merge call's answer to the player.
#include <memory>

#include "economy/backend/backend_call_container.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/merged_game_state_target.h"
#include "foundation/commands/base_command.h"

class MergeBackendCallsCommand : public BaseCommand {
 public:
  static constexpr const char* MergeReason = "Merge call";

  // The new queue: the merge call first (unless it carries no change), then every call
  // that is not mergeable in its old order. The given queue is emptied.
  BackendCallContainers RunMergeCalls(BackendCallContainers& queue);
  // Applies a successful answer; does nothing for any other.
  void RunUpdateGameStateResponse(const MergeCall& call);

 private:
  std::shared_ptr<IMergedGameStateTarget> _player;
  GAME_INJECT(BaseCommand, _player)
};

GAME_TYPE_NAME(MergeBackendCallsCommand, "MergeBackendCallsCommand")
