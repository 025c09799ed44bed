/*
 * Carries a wheel spin from permission to booked reward. A spin is granted against gold, a free
 * spin or a watched video, its result is computed without changing the player, and the reward
 * commands then tell the server before they touch local state. The asynchronous commands leave
 * their outcome in public flags, which mean something only once the routine has ended. A result
 * holds one reward for the player and one for the server, and the two differ when the jackpot is
 * won.
 */
#include "meta/wheels/wheel_commands.h"

#include "economy/backend/end_of_round_calls.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "economy/player/main_player.h"
#include "economy/player/reward_transactions.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/log.h"
#include "foundation/network/network_helper.h"
#include "meta/rewards/reward_type_localizer.h"
#include "meta/rewards/spinning_wheel_constants.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/video_ad_commands.h"
#include "shell/popups/popup_commands.h"
#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tracking/tracking.h"

namespace Wheel = QmConfiguration::Menu::SpinningWheel;

namespace WheelInventories {
// The cast gives null for a null player as well as for another implementation of the interface, so
// one check of the result covers both.
ISpinningWheelInventory* Of(IMainPlayer* player, WheelType wheel) {
  auto* model = dynamic_cast<MainPlayer*>(player);
  return model ? model->GetSpinningWheelInventory(wheel) : nullptr;
}
// Hands out the address of an object that belongs to the model, so the pointer must not be kept
// longer than the player.
ISpinningWheelWoodInventory* Wood(IMainPlayer* player) {
  auto* model = dynamic_cast<MainPlayer*>(player);
  return model ? &model->SpinningWheelWoodInventory() : nullptr;
}
}  // namespace WheelInventories

// Any value other than DiamondWheel gets the wooden price.
std::int32_t SpinGoldPrice(WheelType wheelType) {
  return wheelType == WheelType::DiamondWheel ? Wheel::DiamondWheelSpinGoldCost : Wheel::WoodWheelSpinGoldCost;
}

// Expects the count with the current spin already included: a bar at 4 is passed as 5 and wins, a
// bar at 3 is passed as 4 and does not.
bool CalculateNextSpinResultCommand::ShouldWinJackpot(std::int32_t jackpotCount) { return jackpotCount > 4; }

SpinningWheelSpinResult CalculateNextSpinResultCommand::Execute(WheelType wheelType) {
  SpinningWheelSpinResult result;
  const ISpinningWheelInventory* inventory = WheelInventories::Of(_mainPlayer.get(), wheelType);
  if (!inventory || !_spinningWheelConfiguration || !_regularEvents) return result;
  const SpinningWheelRewards& table = _spinningWheelConfiguration->GetRewards(wheelType);
  const int index = _spinningWheelConfiguration->RollRewardIndex(wheelType);
  const std::int32_t bar = inventory->GetJackpotBarCounter();
  // The jackpot is looked up by the number of jackpots already won, and on every spin, because its
  // type is reported even when it is not hit.
  const RewardsDelta jackpot = _spinningWheelConfiguration->GetJackpotDelta(inventory->GetJackpotsWonCounter(), wheelType);
  result.JackpotCount = bar + 1;
  result.JackpotType = SpinningWheelReward::GetRewardType(*_regularEvents, jackpot);
  // The bar count and jackpot type are already set here, so they hold even when no segment could
  // be rolled.
  if (index < 0 || index >= static_cast<int>(table.WheelRewards.size())) return result;  // nothing to spin for
  result.RewardIndex = index;
  result.Reward = table.WheelRewards[static_cast<std::size_t>(index)];
  result.RewardBE = result.Reward;
  result.RewardType = result.Reward.GetRewardType(*_regularEvents);
  if (ShouldWinJackpot(bar + 1)) {
    result.JackpotDelta = jackpot;
    // Only the server's reward takes in the jackpot. GrantSpinResultAsyncCommand gives
    // JackpotDelta to the player in a transaction of its own, so adding it to Reward too would pay
    // it twice.
    result.RewardBE.RewardsDelta.AddNullables(jackpot);
  }
  return result;
}

bool GrantSpinAsyncCommand::HasEnoughGoldToSpin(WheelType wheelType) const {
  return _mainPlayer && _mainPlayer->Gold().HasEnough(SpinGoldPrice(wheelType));
}

// Compares the balance with the price but takes no gold. Both paths return null, which means there
// is nothing to wait for, so the caller has to read SpinGranted to learn the answer.
engine::RoutinePtr GrantSpinAsyncCommand::RunSpendGold(WheelType wheelType) {
  if (HasEnoughGoldToSpin(wheelType)) {
    SpinGranted = true;
    return nullptr;
  }
  _commandFactory->Get<ShowShopGoldAsyncCommand>()->ExecuteAsync();  // not waited for
  return nullptr;
}

engine::RoutinePtr GrantSpinAsyncCommand::Run(WheelType wheelType, SpinningWheelSpinningType spinningType) {
  // Cleared first, so that an offline or refused attempt cannot show the grant of an earlier run.
  SpinGranted = false;
  if (NetworkHelper::IsOffline()) {
    _commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
    return nullptr;
  }
  switch (spinningType) {
    case SpinningWheelSpinningType::SpendGold: return RunSpendGold(wheelType);
    case SpinningWheelSpinningType::FreeSpin: SpinGranted = true; break;
    case SpinningWheelSpinningType::WatchVideo: break;  // through GrantVideoSpinAsyncCommand
  }
  return nullptr;
}

// The lambda captures nothing and gets everything as parameters, since these are copied into the
// coroutine's frame while captures would die with the temporary lambda. The self pointer keeps the
// command alive across the wait.
engine::RoutinePtr GrantSpinningWheelRewardsAsyncCommand::Run(RewardsDelta rewardDelta, RewardsDelta serverDelta,
                                                             WheelType wheelType,
                                                             TimeoutBehaviourType timeoutBehaviour) {
  return [](std::shared_ptr<GrantSpinningWheelRewardsAsyncCommand> self, RewardsDelta reward, RewardsDelta server,
            WheelType wheel, TimeoutBehaviourType behaviour) -> engine::Coroutine {
    if (!self->_backend || !self->_mainPlayer) co_return;
    auto call = std::make_shared<MissionEoRCall>(server);
    engine::RoutinePtr request = self->_backend->Request(call, behaviour);
    co_yield request;
    // On an error the player's state stays untouched and Successful stays false, so local rewards
    // never run ahead of a failed call.
    if (call->IsError()) {
      engine::Log::Warning("Spinning wheel: error sending backend call");
      co_return;
    }
    SpinningWheelRewardsTransaction apply(reward);
    self->_mainPlayer->ExecuteTransaction(apply);
    const std::string wheelName(engine::EnumName(wheel));
    if (Zintu::Services::Tracking::Tracking::IsInitialized()) TrackingCalls::TrackSpin(reward, wheelName);
    // The price shows up as the gap between the two gold amounts, a missing amount counting as 0:
    // 10 for the player against 8 for the server means 2 spent. A gap of zero or less is not
    // tracked as spending.
    const std::int32_t spent = reward.GoldDelta.value_or(0) - server.GoldDelta.value_or(0);
    if (spent > 0 && self->_trackingCalls) self->_trackingCalls->TrackSpend("spin", wheelName, 1, ResourceType::Gold, spent);
    self->Successful = true;
  }(std::static_pointer_cast<GrantSpinningWheelRewardsAsyncCommand>(shared_from_this()), std::move(rewardDelta),
    std::move(serverDelta), wheelType, timeoutBehaviour)
             .Share();
}

std::shared_ptr<engine::RoutineHandle> GrantSpinResultAsyncCommand::ExecuteAsync(const SpinningWheelSpinResult& result,
                                                                                 WheelType wheelType) {
  return StartCoroutine(Run(result, wheelType));
}

engine::RoutinePtr GrantSpinResultAsyncCommand::Run(SpinningWheelSpinResult result, WheelType wheelType) {
  return [](std::shared_ptr<GrantSpinResultAsyncCommand> self, SpinningWheelSpinResult result,
            WheelType wheel) -> engine::Coroutine {
    auto grant = self->_commandFactory->Get<GrantSpinningWheelRewardsAsyncCommand>();
    engine::RoutinePtr granting = grant->Run(RewardsDelta::CopyOf(result.Reward.RewardsDelta),
                                             RewardsDelta::CopyOf(result.RewardBE.RewardsDelta), wheel,
                                             TimeoutBehaviourType::DiscardFromQueue);
    co_yield granting;
    // The inner command's flag is the only sign of failure, so it is copied before anything
    // depends on it.
    self->Successful = grant->Successful;
    // The server has already heard of the jackpot through RewardBE, so this part is purely local
    // and must not run after a failed call.
    if (self->Successful && result.JackpotDelta) {
      if (self->_missionsManager) {
        self->_missionsManager->ProgressTracker().TrackProgress(
            wheel == WheelType::DiamondWheel ? MissionType::MissionSpinDiamondJackpot : MissionType::MissionSpinWoodJackpot, 1);
        self->_missionsManager->SaveIfDirty();
      }
      SpinningWheelRewardsTransaction jackpot(*result.JackpotDelta);
      self->_mainPlayer->ExecuteTransaction(jackpot);
      SpinningWheelWinJackpotTransaction won(wheel);
      self->_mainPlayer->ExecuteTransaction(won);
    }
    // Set on failure too: Finished says only that the routine is over, and Successful says whether
    // the rewards were given.
    self->Finished = true;
  }(std::static_pointer_cast<GrantSpinResultAsyncCommand>(shared_from_this()), std::move(result), wheelType)
             .Share();
}

engine::RoutinePtr GrantVideoSpinAsyncCommand::Run() {
  SpinGranted = false;
  if (NetworkHelper::IsOffline()) {
    _commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
    return nullptr;
  }
  return RunWatchVideo();
}

engine::RoutinePtr GrantVideoSpinAsyncCommand::RunWatchVideo() {
  return [](std::shared_ptr<GrantVideoSpinAsyncCommand> self) -> engine::Coroutine {
    auto video = self->_commandFactory->Get<ShowVideoAdCommand>();
    engine::RoutinePtr playing = video->Run(VideoPlacement);
    co_yield playing;
    // A video that did not run to its end leaves SpinGranted false and the player unchanged.
    if (video->Result != ShowVideoAdCommand::ShowResult::End || !self->_mainPlayer) co_return;
    const engine::DateTime now = UtcClock::Now();
    // The second time is midnight at the start of the next UTC day: a video at 15:00 on the 3rd
    // gives 00:00 on the 4th.
    SpinningWheelVideoRewardTransaction ticket(now.AddSeconds(Wheel::WatchVideoBlockNextSpinDurationInSeconds),
                                               now.AddDays(1).Date());
    // Booked before the popup, so the stored ticket does not depend on the player closing it.
    self->_mainPlayer->ExecuteTransaction(ticket);
    RewardList rewards{{RewardType::WoodSpin, 1}};
    engine::RoutinePtr popup = self->_commandFactory->Get<ShowAdOfferRewardPopupAsyncCommand>()->Run(
        L::Format("income_earned"), RewardTypeLocalizer::GetSubheaderText(RewardType::WoodSpin, 1), rewards);
    if (popup) co_yield popup;
    self->SpinGranted = true;
  }(std::static_pointer_cast<GrantVideoSpinAsyncCommand>(shared_from_this()))
             .Share();
}

// Reads the clock once, so both timers are judged against the same moment; a time equal to now
// already counts as due.
void MetaSpinningWheelTimers::CheckTimers() {
  auto* model = dynamic_cast<MainPlayer*>(_mainPlayer.get());
  if (!model) return;
  const ISpinningWheelWoodInventory& wood = model->SpinningWheelWoodInventory();
  const engine::DateTime now = UtcClock::Now();
  if (wood.GetVideosWatchedToday() > 0 && wood.GetNextVideosWatchedResetTime() <= now) {
    SpinningWheelVideosWatchedTodayResetTransaction reset;
    model->ExecuteTransaction(reset);
  }
  // No stored time means no free ticket is pending. One call adds at most one ticket, however long
  // ago it fell due.
  if (auto due = wood.GetNextFreeSpinTime(); due && *due <= now) {
    WoodSpinningWheelIncrementSpinTicketsTransaction ticket;
    model->ExecuteTransaction(ticket);
    if (_localNotifications) _localNotifications->Cancel(LocalNotifications::Type::FreeWoodenSpin);
  }
}
