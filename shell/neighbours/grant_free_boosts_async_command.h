#pragma once
// Hands pending free boosts to the player and the game server. The shell makes this
// command through the command factory; the economy binds the operation that does the work
// (a transaction adding the boosts, the free-gift funnel step, the server call whose
// failure logs "Grant free boosts: Error sending backend call.").
#include <map>
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/types/reward_type.h"

class IGrantFreeBoostsOperation {
 public:
  virtual ~IGrantFreeBoostsOperation() = default;
  // The routine that grants `rewards` (reward kind -> count).
  virtual engine::RoutinePtr Run(const std::map<RewardType, int>& rewards) = 0;
};

class GrantFreeBoostsAsyncCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(const std::map<RewardType, int>& rewards) { return operation->Run(rewards); }

 private:
  std::shared_ptr<IGrantFreeBoostsOperation> operation;
  GAME_INJECT(BaseAsyncCommand, operation)
};

GAME_TYPE_NAME(IGrantFreeBoostsOperation, "IGrantFreeBoostsOperation")
GAME_TYPE_NAME(GrantFreeBoostsAsyncCommand, "GrantFreeBoostsAsyncCommand")
