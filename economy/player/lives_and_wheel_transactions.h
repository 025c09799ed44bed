/*
 * Each class here is one change to the player, run by passing it to
 * MainPlayer::ExecuteTransaction. That call injects the object first and then runs Execute, so
 * constructor arguments carry the caller's choices while services such as the notifications arrive
 * just before the run.
 */
#pragma once
// The lives refill's timer, the double-experience period and the spinning wheels.
#include <memory>

#include "economy/player/main_player_model_transaction.h"
#include "economy/player/spinning_wheel_inventory.h"
#include "engine/runtime/date_time.h"
#include "shell/neighbours/local_notifications.h"

class RefillOneLifeAndResetCooldownTransaction : public MainPlayerModelTransaction {
 public:
  void Execute(MainPlayer& player) override;
};

// Starts a full period from now and drops whatever part of the old one had passed.
class SetLifeRefillOriginalCooldownTransaction : public MainPlayerModelTransaction {
 public:
  void Execute(MainPlayer& player) override;
};

class EmptyLifeRefillCooldownTransaction : public MainPlayerModelTransaction {
 public:
  void Execute(MainPlayer& player) override;
};

// Double experience for the next 120 minutes.
class SetDoubleXpDateTransaction : public MainPlayerModelTransaction {
 public:
  void Execute(MainPlayer& player) override;
};

// Books one spin of a wheel: ticket, jackpot bar and, for the wooden wheel, the next free spin.
class SpinningWheelSpinTransaction : public MainPlayerModelTransaction {
 public:
  SpinningWheelSpinTransaction(WheelType wheel, SpinningWheelSpinningType spin) : wheel_(wheel), spin_(spin) {}
  void Execute(MainPlayer& player) override;

 private:
  WheelType wheel_;
  SpinningWheelSpinningType spin_;
  std::shared_ptr<LocalNotifications> _localNotifications;
  GAME_INJECT(MainPlayerModelTransaction, _localNotifications)
};

class SpinningWheelWinJackpotTransaction : public MainPlayerModelTransaction {
 public:
  explicit SpinningWheelWinJackpotTransaction(WheelType wheel) : wheel_(wheel) {}
  void Execute(MainPlayer& player) override;

 private:
  WheelType wheel_;
};

// Credits the wooden wheel with a ticket for a watched video; the caller works out both times,
// which are stored unchanged.
class SpinningWheelVideoRewardTransaction : public MainPlayerModelTransaction {
 public:
  SpinningWheelVideoRewardTransaction(engine::DateTime nextVideoSpin, engine::DateTime nextReset)
      : nextVideoSpin_(nextVideoSpin), nextReset_(nextReset) {}
  void Execute(MainPlayer& player) override;

 private:
  engine::DateTime nextVideoSpin_;
  engine::DateTime nextReset_;
};

class SpinningWheelVideosWatchedTodayResetTransaction : public MainPlayerModelTransaction {
 public:
  void Execute(MainPlayer& player) override;
};

// Grants a ticket and ends the free-spin wait.
class WoodSpinningWheelIncrementSpinTicketsTransaction : public MainPlayerModelTransaction {
 public:
  void Execute(MainPlayer& player) override;
};
