#pragma once
// The reward popups: one command per scene, each running RewardPopups, bound under that
// class. Meta derives the real popups; on its own it shows nothing and ends at once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/types/reward_list.h"

class RewardPopups {
 public:
  // The four scenes: "RewardPopup", "AdOfferRewardPopup", "SalesRewardPopup", "JackpotRewardPopup".
  enum class Kind : int { Reward = 0, AdOffer = 1, Sales = 2, Jackpot = 3 };

  virtual ~RewardPopups() = default;
  // Ends when the popup was dismissed; null when nothing is shown.
  virtual engine::RoutinePtr Show(Kind /*kind*/, const std::string& /*header*/, const std::string& /*subheader*/,
                                  const RewardList& /*rewards*/, bool /*playIntroSound*/, bool /*playOutroSound*/) {
    return nullptr;
  }
  // The popup's subheader for a reward of that type and amount (meta's texts; none here).
  virtual std::string SubheaderText(RewardType /*type*/, std::int32_t /*amount*/) const { return ""; }

  // The economy's grants call these.
  engine::RoutinePtr ShowRewardPopup(const std::string& header, const std::string& subheader, const RewardList& rewards,
                                     bool playIntroSound, bool playOutroSound) {
    return Show(Kind::Reward, header, subheader, rewards, playIntroSound, playOutroSound);
  }
  engine::RoutinePtr ShowSalesRewardPopup(const std::string& header, const std::string& subheader,
                                          const RewardList& rewards, bool playIntroSound, bool playOutroSound) {
    return Show(Kind::Sales, header, subheader, rewards, playIntroSound, playOutroSound);
  }
};

// One command per scene; each takes the same arguments and ends when its popup was closed.
template <RewardPopups::Kind K>
class ShowRewardPopupFamilyCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& header, const std::string& subheader,
                                                      const RewardList& rewards, bool playIntroSound = true,
                                                      bool playOutroSound = true) {
    return StartCoroutine(Run(header, subheader, rewards, playIntroSound, playOutroSound));
  }
  engine::RoutinePtr Run(const std::string& header, const std::string& subheader, const RewardList& rewards,
                         bool playIntroSound = true, bool playOutroSound = true) {
    if (!_rewardPopups) return nullptr;
    return _rewardPopups->Show(K, header, subheader, rewards, playIntroSound, playOutroSound);
  }

 private:
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _rewardPopups)
};

class ShowRewardPopupAsyncCommand final : public ShowRewardPopupFamilyCommand<RewardPopups::Kind::Reward> {};
class ShowAdOfferRewardPopupAsyncCommand final : public ShowRewardPopupFamilyCommand<RewardPopups::Kind::AdOffer> {};
class ShowSalesRewardPopupAsyncCommand final : public ShowRewardPopupFamilyCommand<RewardPopups::Kind::Sales> {};
class ShowSpinningWheelRewardPopupAsyncCommand final
    : public ShowRewardPopupFamilyCommand<RewardPopups::Kind::Jackpot> {};

GAME_TYPE_NAME(RewardPopups, "RewardPopups")
GAME_TYPE_NAME(ShowRewardPopupAsyncCommand, "ShowRewardPopupAsyncCommand")
GAME_TYPE_NAME(ShowAdOfferRewardPopupAsyncCommand, "ShowAdOfferRewardPopupAsyncCommand")
GAME_TYPE_NAME(ShowSalesRewardPopupAsyncCommand, "ShowSalesRewardPopupAsyncCommand")
GAME_TYPE_NAME(ShowSpinningWheelRewardPopupAsyncCommand, "ShowSpinningWheelRewardPopupAsyncCommand")
