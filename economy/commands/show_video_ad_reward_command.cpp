/*
 * Turns a finished rewarded video into a reward and its popup. Run rejects other results before
 * any routine exists, then optionally waits for the server to settle the reward, and only after
 * that builds the popup. Without server settling it goes straight to the popup and credits nothing
 * itself.
 */
#include "economy/commands/show_video_ad_reward_command.h"

#include <cctype>

#include "economy/commands/reward_commands.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/enum_table.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/time.h"
#include "shell/localization/localization_service.h"
#include "shell/popups/popup_commands.h"

namespace {

// Types whose quantity must not appear as a count in the reward list.
bool IsTimed(RewardType type) {
  switch (type) {
    case RewardType::UnlimitedLife:
    case RewardType::UnlimitedBomb:
    case RewardType::UnlimitedTime:
    case RewardType::UnlimitedColor:
    case RewardType::UnlimitedHole:
    case RewardType::UnlimitedSort:
    case RewardType::DoubleXp: return true;
    default: return false;
  }
}

}  // namespace

std::string ShowVideoAdRewardCommand::RewardKey(RewardType type) {
  if (type == RewardType::Coins) return "coins";
  if (type == RewardType::Gold) return "gold";
  if (type == RewardType::Lives) return "lives";
  // Other types use their lowercased enum name, so UnlimitedLife gives "unlimitedlife"; renaming
  // an enum value therefore changes the key sent to the server.
  std::string key(engine::EnumName(type));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string ShowVideoAdRewardCommand::TransactionId(std::int64_t localTicks, const std::string& userId) {
  // Plain concatenation without a separator: ticks 1200 and user "42" give "120042".
  return std::to_string(localTicks) + userId;
}

engine::RoutinePtr ShowVideoAdRewardCommand::Run(ShowVideoAdCommand::ShowResult result, RewardType type,
                                                 std::int32_t quantity, bool rewardViaFyber) {
  if (result != ShowVideoAdCommand::ShowResult::End) {
    ZynDebug::Log("Ads callback: Aborted");
    // Callers get a null routine here, not one that ends at once.
    return nullptr;
  }
  return [](std::shared_ptr<ShowVideoAdRewardCommand> self, RewardType type, std::int32_t quantity,
            bool rewardViaFyber) -> engine::Coroutine {
    if (rewardViaFyber) {
      ZynDebug::Log("Ads callback: Finished ads movie");
      const std::string userId = self->_backend ? self->_backend->GetUserId() : "";
      auto fyber = self->commandFactory()->Get<RewardViaFyberAsyncCommand>();
      std::map<std::string, std::int32_t> rewards;
      rewards[RewardKey(type)] = quantity;
      const std::string transactionId = TransactionId(Time::Now().Ticks(), userId);
      auto settling = fyber->RewardViaFyber(transactionId, rewards);
      co_yield settling;
      // Settled has a meaning only after the yield above has waited for the call.
      if (!fyber->Settled) {
        // Nothing was credited: no reward popup claims otherwise.
        auto error = self->commandFactory()->Get<ShowErrorPopupAsyncCommand>()->ExecuteAsync();
        co_yield error;
        co_return;
      }
    }
    const std::string header = L::Format("income_earned");
    const std::string subheader = self->_rewardPopups ? self->_rewardPopups->SubheaderText(type, quantity) : "";
    // Thirty of UnlimitedLife is listed as 0 while the subheader text still receives 30; 100 Coins
    // stays 100 in both.
    const std::int32_t shown = IsTimed(type) ? 0 : quantity;
    // Without a popup service the command ends silently; a reward settled above stays granted.
    if (!self->_rewardPopups) co_return;
    RewardList rewards;
    rewards.emplace_back(type, shown);
    engine::RoutinePtr popup = self->_rewardPopups->Show(RewardPopups::Kind::AdOffer, header, subheader, rewards, true, true);
    if (popup) co_yield popup;
  }(std::static_pointer_cast<ShowVideoAdRewardCommand>(shared_from_this()), type, quantity, rewardViaFyber)
             .Share();
}
