#pragma once
// The rewarded video as the screens run it, and its reward. Without an ads SDK no video
// plays: the video command fails at once and its reward command grants nothing.
#include <memory>
#include <string>

#include "foundation/commands/base_async_command.h"
#include "shell/types/reward_type.h"

class ShowVideoAdCommand : public BaseAsyncCommand {
 public:
  enum class ShowResult : int { End = 0, Fail = 1, Cancel = 2 };
  ShowResult Result = ShowResult::Fail;

  // origin: the placement or tracking origin ("weekly", "spinner", ...).
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& origin) { return StartCoroutine(Run(origin)); }
  virtual engine::RoutinePtr Run(const std::string& /*origin*/) {
    Result = ShowResult::Fail;
    return nullptr;
  }
};

class ShowVideoAdRewardCommand : public BaseAsyncCommand {
 public:
  // Anything but End logs "Ads callback: Aborted" and grants nothing; the grant through the
  // game server and the reward popup come with the ads layer.
  virtual engine::RoutinePtr Run(ShowVideoAdCommand::ShowResult result, RewardType type, int amount,
                                 bool rewardThroughBackend);
};

GAME_TYPE_NAME(ShowVideoAdCommand, "ShowVideoAdCommand")
GAME_TYPE_NAME(ShowVideoAdRewardCommand, "ShowVideoAdRewardCommand")
