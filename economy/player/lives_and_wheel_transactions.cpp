/*
 * Changes the player's life timer, double-experience end and spinning wheel counts.
 * MainPlayer::ExecuteTransaction calls Execute and then marks the player for saving, so nothing
 * here saves by itself. Timer changes go through SetDateTimeOfNewLife, which tells its listeners,
 * while wheel values are written straight into the inventories.
 */
#include "economy/player/lives_and_wheel_transactions.h"

#include <algorithm>
#include <string>

#include "economy/experience/main_player_consts.h"
#include "economy/player/main_player.h"
#include "economy/resources/utc_clock.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"

namespace {
constexpr double FreeSpinDelaySeconds = 82800;  // 23 hours
constexpr std::int32_t JackpotBarLength = 4;
}  // namespace

void RefillOneLifeAndResetCooldownTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("[Lives] Refilling one life and resetting cooldown");
  // The life is added before the timer moves, so listeners to the timer already see the new count.
  player.LivesData().Add(1);
  // With 483 seconds a life, a timer at 10:00:00 handled at 10:20:00 moves to 10:08:03, which is
  // past as well, so the next life is also due. Counting from now would lose that time.
  engine::DateTime from = player.NewLifeTime().value_or(UtcClock::Now());
  player.SetDateTimeOfNewLife(from.AddSeconds(static_cast<double>(MainPlayerConsts::LifeRefillSeconds)));
}

void SetLifeRefillOriginalCooldownTransaction::Execute(MainPlayer& player) {
  ZynDebug::Log("[Lives] Resetting life refill cooldown to 8 minutes");
  player.SetDateTimeOfNewLife(UtcClock::Now().AddSeconds(static_cast<double>(MainPlayerConsts::LifeRefillSeconds)));
}

void EmptyLifeRefillCooldownTransaction::Execute(MainPlayer& player) { player.SetDateTimeOfNewLife(std::nullopt); }

void SetDoubleXpDateTransaction::Execute(MainPlayer& player) {
  // Replaces a running period instead of extending it: the end is 7200 seconds from now either
  // way.
  player.SetDoubleXpEndDateTime(UtcClock::Now().AddSeconds(120 * 60.0));
}

void SpinningWheelSpinTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Spin transaction for " + std::string(engine::EnumName(wheel_)));
  SpinningWheelInventory* inventory = player.InventoryData(wheel_);
  if (!inventory) return;
  if (spin_ == SpinningWheelSpinningType::FreeSpin || spin_ == SpinningWheelSpinningType::WatchVideo)
    inventory->SpinTickets = std::max(inventory->SpinTickets - 1, 0);
  inventory->JackpotBarCounter += 1;
  // Starts the wait just when none is set, so further wooden spins do not push the free spin back.
  if (wheel_ == WheelType::WoodenWheel && !player.WoodInventory().NextFreeSpinTime) {
    engine::DateTime next = UtcClock::Now().AddSeconds(FreeSpinDelaySeconds);
    player.WoodInventory().NextFreeSpinTime = next;
    if (_localNotifications) _localNotifications->Schedule(LocalNotifications::Type::FreeWoodenSpin, UtcClock::ToSystem(next));
  }
  // The counter runs from 0 to 4: a spin at 4 makes it 5, which wraps to 0.
  if (inventory->JackpotBarCounter > JackpotBarLength) inventory->JackpotBarCounter = 0;
}

void SpinningWheelWinJackpotTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("AdWheelWinJackpotTransaction");
  if (SpinningWheelInventory* inventory = player.InventoryData(wheel_)) inventory->JackpotsWonCounter += 1;
}

void SpinningWheelVideoRewardTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("AdWheelVideoRewardTransaction");
  auto& wood = player.WoodInventory();
  wood.SpinTickets += 1;
  wood.VideosWatchedToday += 1;
  wood.NextVideoSpinTime = nextVideoSpin_;
  wood.NextVideosWatchedResetTime = nextReset_;
}

void SpinningWheelVideosWatchedTodayResetTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("SpinningWheelVideosWatchedTodayResetTransaction");
  player.WoodInventory().VideosWatchedToday = 0;
}

void WoodSpinningWheelIncrementSpinTicketsTransaction::Execute(MainPlayer& player) {
  auto& wood = player.WoodInventory();
  // With the time cleared, the next wooden spin starts a new 23-hour wait.
  wood.NextFreeSpinTime.reset();
  wood.SpinTickets += 1;
}
