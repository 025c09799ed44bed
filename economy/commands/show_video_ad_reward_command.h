#pragma once
// The reward for a watched rewarded video. With rewardViaFyber the game server settles it
// first ("/fyber2", which credits the player); the reward popup shows only once the
// reward is granted, otherwise the generic error popup.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/video_ad_commands.h"
#include "shell/types/reward_type.h"

class ShowVideoAdRewardCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(ShowVideoAdCommand::ShowResult result, RewardType type,
                                                      std::int32_t quantity) {
    return StartCoroutine(Run(result, type, quantity, true));
  }
  // Anything but End logs "Ads callback: Aborted" and grants nothing.
  virtual engine::RoutinePtr Run(ShowVideoAdCommand::ShowResult result, RewardType type, std::int32_t quantity,
                                 bool rewardViaFyber);

  // The game server's key of a reward type ("coins", "gold", "lives"; others by their name).
  static std::string RewardKey(RewardType type);
  // The local clock's ticks in decimal, then the game server's user id.
  static std::string TransactionId(std::int64_t localTicks, const std::string& userId);

 private:
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _backend, _rewardPopups)
};

GAME_TYPE_NAME(ShowVideoAdRewardCommand, "ShowVideoAdRewardCommand")
