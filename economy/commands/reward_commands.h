#pragma once
// Rewards from outside a round: a watched video, a gift link, a live event's reward and the
// one-time import of the wheels' state. Nothing is granted before the server accepted it,
// except an event reward whose claim timed out (it is sent later).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "economy/backend/backend.h"
#include "economy/neighbours/meta_services.h"
#include "economy/neighbours/social_services.h"
#include "economy/neighbours/telemetry_calls.h"
#include "engine/core/routine.h"
#include "foundation/commands/backend_async_command.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/i_video_ads_manager.h"

class RewardViaFyberAsyncCommand : public BaseAsyncCommand {
 public:
  static constexpr std::int64_t ResponseCodeAlreadySettled = 400;
  // The server answered "ok" and the rewards were credited.
  bool Settled = false;
  std::shared_ptr<engine::RoutineHandle> RewardViaFyber(const std::string& transactionId,
                                                        const std::map<std::string, std::int32_t>& rewards);
  engine::RoutinePtr RewardViaFyberEnumerator(std::string transactionId, std::map<std::string, std::int32_t> rewards);

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IVideoAdsManager> _videoAdsManager;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _videoAdsManager, _trackingCalls)
};

class ClaimFacebookGiftLinkAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ClaimFacebookGiftLink(const FbGiftLink* giftLink,
                                                               TimeoutBehaviourType timeoutBehaviour);
  engine::RoutinePtr ClaimFacebookGiftLinkEnumerator(std::optional<FbGiftLink> giftLink,
                                                     TimeoutBehaviourType timeoutBehaviour);

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _rewardPopups)
};

class ClaimEventCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const RegularEventModel& regularEvent) {
    return StartCoroutine(Run(regularEvent));
  }
  engine::RoutinePtr Run(RegularEventModel regularEvent);

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<RewardPopups> _rewardPopups;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _regularEventsModel, _rewardPopups)
};

class DailySpinSetupCommand : public BackendAsyncCommand {
 public:
  // Present, whatever its value, once the wheels' state was taken from the server.
  static constexpr const char* SyncedKey = "qmu_SpinningWheelData_needs_be_sync";
  engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour) override;
  bool Successful = false;

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BackendAsyncCommand, _backend, _mainPlayer)
};

GAME_TYPE_NAME(RewardViaFyberAsyncCommand, "RewardViaFyberAsyncCommand")
GAME_TYPE_NAME(ClaimFacebookGiftLinkAsyncCommand, "ClaimFacebookGiftLinkAsyncCommand")
GAME_TYPE_NAME(ClaimEventCommand, "ClaimEventCommand")
GAME_TYPE_NAME(DailySpinSetupCommand, "DailySpinSetupCommand")
