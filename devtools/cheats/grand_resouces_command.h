#pragma once
// The cheat menu's currency grant: the game server is told of the grant through a missions
// end-of-round call first; only when it answers without error does the player get it,
// shown with the sales reward popup.
#include <cstdint>
#include <memory>

#include "economy/backend/backend.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/rewards_delta.h"
#include "shell/types/reward_type.h"

class GrandResoucesCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(RewardType type, std::int32_t amount) {
    return StartCoroutine(Run(type, amount));
  }
  engine::RoutinePtr Run(RewardType type, std::int32_t amount);

  // Coins or gold only; any other kind gives an empty delta.
  static RewardsDelta DeltaOf(RewardType type, std::int32_t amount);

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _commandFactory, _backend, _mainPlayer)
};

GAME_TYPE_NAME(GrandResoucesCommand, "GrandResoucesCommand")
