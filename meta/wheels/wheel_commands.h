#pragma once
// What a spin means for the player's state: whether it may happen, its result and jackpot,
// the game server told of the rewards, the rewards applied, and the wooden wheel's video
// ticket and free-ticket timer. One-shot commands from the CommandFactory.
#include <cstdint>
#include <memory>

#include "economy/backend/backend.h"
#include "economy/player/economy_tracking_calls.h"
#include "economy/player/spinning_wheel_inventory.h"
#include "engine/core/routine.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/base_command.h"
#include "foundation/commands/timeout_behaviour_type.h"
#include "meta/rewards/spinning_wheel_configuration.h"
#include "meta/wheels/spin_result.h"
#include "shell/menu_modals/spinning_wheel_timers.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/types/wheel_type.h"

class MainPlayer;

namespace WheelInventories {
// The player model's inventory of that wheel; null for a player that keeps none.
ISpinningWheelInventory* Of(IMainPlayer* player, WheelType wheel);
ISpinningWheelWoodInventory* Wood(IMainPlayer* player);
}  // namespace WheelInventories

class CalculateNextSpinResultCommand final : public BaseCommand {
 public:
  // The result at once; changes nothing. RewardIndex -1 (and no segment) for an empty table.
  SpinningWheelSpinResult Execute(WheelType wheelType);
  static bool ShouldWinJackpot(std::int32_t jackpotCount);

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _regularEvents;
  std::shared_ptr<MetaSpinningWheelConfiguration> _spinningWheelConfiguration;
  GAME_INJECT(BaseCommand, _commandFactory, _mainPlayer, _regularEvents, _spinningWheelConfiguration)
};

class GrantSpinAsyncCommand final : public BaseAsyncCommand {
 public:
  bool SpinGranted = false;
  engine::RoutinePtr Run(WheelType wheelType, SpinningWheelSpinningType spinningType);
  engine::RoutinePtr RunSpendGold(WheelType wheelType);
  bool HasEnoughGoldToSpin(WheelType wheelType) const;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _commandFactory, _mainPlayer)
};

class GrantSpinningWheelRewardsAsyncCommand final : public BaseAsyncCommand {
 public:
  bool Successful = false;
  // The server is told serverDelta; on success the player gets rewardDelta.
  engine::RoutinePtr Run(RewardsDelta rewardDelta, RewardsDelta serverDelta, WheelType wheelType,
                         TimeoutBehaviourType timeoutBehaviour);

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  GAME_INJECT(BaseAsyncCommand, _backend, _mainPlayer, _trackingCalls)
};

class GrantSpinResultAsyncCommand final : public BaseAsyncCommand {
 public:
  bool Successful = false;
  bool Finished = false;
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const SpinningWheelSpinResult& result, WheelType wheelType);
  engine::RoutinePtr Run(SpinningWheelSpinResult result, WheelType wheelType);

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(BaseAsyncCommand, _commandFactory, _mainPlayer, _missionsManager)
};

class GrantVideoSpinAsyncCommand final : public BaseAsyncCommand {
 public:
  static constexpr const char* VideoPlacement = "spinner";
  bool SpinGranted = false;
  engine::RoutinePtr Run();
  engine::RoutinePtr RunWatchVideo();

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(BaseAsyncCommand, _commandFactory, _mainPlayer)
};

// The real timers behind the shell's SpinningWheelCheckTimersCommand: the video count
// reset and the free wooden ticket, each once due (UTC).
class MetaSpinningWheelTimers final : public SpinningWheelTimers, public Injection::Injectable {
 public:
  void CheckTimers() override;

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<LocalNotifications> _localNotifications;
  GAME_INJECT(Injection::Injectable, _mainPlayer, _localNotifications)
};

// 5 on the diamond wheel, 2 on the wooden wheel.
std::int32_t SpinGoldPrice(WheelType wheelType);

GAME_TYPE_NAME(CalculateNextSpinResultCommand, "CalculateNextSpinResultCommand")
GAME_TYPE_NAME(GrantSpinAsyncCommand, "GrantSpinAsyncCommand")
GAME_TYPE_NAME(GrantSpinningWheelRewardsAsyncCommand, "GrantSpinningWheelRewardsAsyncCommand")
GAME_TYPE_NAME(GrantSpinResultAsyncCommand, "GrantSpinResultAsyncCommand")
GAME_TYPE_NAME(GrantVideoSpinAsyncCommand, "GrantVideoSpinAsyncCommand")
GAME_TYPE_NAME(MetaSpinningWheelTimers, "MetaSpinningWheelTimers")
