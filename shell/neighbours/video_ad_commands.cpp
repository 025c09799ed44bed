#include "shell/neighbours/video_ad_commands.h"

#include "foundation/logging/zyn_debug.h"

engine::RoutinePtr ShowVideoAdRewardCommand::Run(ShowVideoAdCommand::ShowResult result, RewardType /*type*/,
                                                 int /*amount*/, bool /*rewardThroughBackend*/) {
  if (result != ShowVideoAdCommand::ShowResult::End) ZynDebug::Log("Ads callback: Aborted");
  return nullptr;
}
