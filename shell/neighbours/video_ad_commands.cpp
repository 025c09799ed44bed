#include "shell/neighbours/video_ad_commands.h"

#include "foundation/logging/zyn_debug.h"
#include "shell/localization/localization_service.h"

engine::RoutinePtr ShowVideoAdRewardCommand::Run(ShowVideoAdCommand::ShowResult result, RewardType type,
                                                 std::int32_t amount, bool /*rewardThroughBackend*/) {
  if (result != ShowVideoAdCommand::ShowResult::End) {
    ZynDebug::Log("Ads callback: Aborted");
    return nullptr;
  }
  if (!_rewardPopups) return nullptr;
  return _rewardPopups->Show(RewardPopups::Kind::AdOffer, L::Format("income_earned"), "", RewardList{{type, amount}},
                             true, true);
}
