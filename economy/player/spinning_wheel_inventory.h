#pragma once
// The two spinning wheels' stock as the player model keeps it: tickets, the jackpot bar
// and jackpots won; the wooden wheel adds its free-spin and video-spin times. Stored with
// every field under its name.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "foundation/json/json_fields.h"
#include "shell/types/wheel_type.h"

enum class SpinningWheelSpinningType : int { FreeSpin = 0, WatchVideo = 1, SpendGold = 2 };
GAME_ENUM(SpinningWheelSpinningType, GAME_ENUM_VALUE(FreeSpin), GAME_ENUM_VALUE(WatchVideo),
          GAME_ENUM_VALUE(SpendGold))

class ISpinningWheelInventory {
 public:
  virtual ~ISpinningWheelInventory() = default;
  virtual std::int32_t GetJackpotBarCounter() const = 0;
  virtual std::int32_t GetJackpotsWonCounter() const = 0;
  virtual std::int32_t GetSpinTickets() const = 0;
  virtual void SetSpinTickets(std::int32_t value) = 0;
  virtual void SetJackpotsWonCounter(std::int32_t value) = 0;
  virtual void SetJackpotBarCounter(std::int32_t value) = 0;
};

class ISpinningWheelWoodInventory : public virtual ISpinningWheelInventory {
 public:
  // Fewer than MaxAdsPerDay videos today and the next video spin due.
  virtual bool CanWatchVideo() const = 0;
  virtual std::optional<engine::DateTime> GetNextFreeSpinTime() const = 0;
  virtual engine::DateTime GetNextVideosWatchedResetTime() const = 0;
  // The earliest future moment at which a spin becomes available, with its label's
  // text ("free_spin_in" or "video_spin_in"); the minimum date (and no text) when no
  // timer runs. Now is read afresh at each comparison.
  virtual engine::DateTime GetNextRunningOutTimer(std::string& description) const = 0;
  virtual std::int32_t GetVideosWatchedToday() const = 0;
};

class ISpinningWheelDiamondInventory : public virtual ISpinningWheelInventory {};

class SpinningWheelInventory : public virtual ISpinningWheelInventory {
 public:
  std::int32_t SpinTickets = 0;
  std::int32_t JackpotBarCounter = 0;
  std::int32_t JackpotsWonCounter = 0;

  std::int32_t GetSpinTickets() const override { return SpinTickets; }
  void SetSpinTickets(std::int32_t value) override { SpinTickets = value; }
  std::int32_t GetJackpotBarCounter() const override { return JackpotBarCounter; }
  void SetJackpotBarCounter(std::int32_t value) override { JackpotBarCounter = value; }
  std::int32_t GetJackpotsWonCounter() const override { return JackpotsWonCounter; }
  void SetJackpotsWonCounter(std::int32_t value) override { JackpotsWonCounter = value; }

  static void Describe(JsonFields<SpinningWheelInventory>& f) {
    f.Field("SpinTickets", &SpinningWheelInventory::SpinTickets)
        .Field("JackpotBarCounter", &SpinningWheelInventory::JackpotBarCounter)
        .Field("JackpotsWonCounter", &SpinningWheelInventory::JackpotsWonCounter);
  }
};

class SpinningWheelWoodInventory : public SpinningWheelInventory, public ISpinningWheelWoodInventory {
 public:
  std::int32_t VideosWatchedToday = 0;
  std::optional<engine::DateTime> NextFreeSpinTime;
  engine::DateTime NextVideoSpinTime;
  engine::DateTime NextVideosWatchedResetTime;

  // Videos before a reset; the wooden wheel's own limit.
  static constexpr std::int32_t MaxVideosPerDay = 8;

  bool CanWatchVideo() const override;
  std::optional<engine::DateTime> GetNextFreeSpinTime() const override { return NextFreeSpinTime; }
  engine::DateTime GetNextVideosWatchedResetTime() const override { return NextVideosWatchedResetTime; }
  engine::DateTime GetNextRunningOutTimer(std::string& description) const override;
  std::int32_t GetVideosWatchedToday() const override { return VideosWatchedToday; }
  engine::DateTime GetNextVideoSpinTime() const { return NextVideoSpinTime; }
  std::string ToString() const;

  static void Describe(JsonFields<SpinningWheelWoodInventory>& f) {
    f.Base<SpinningWheelInventory>()
        .Field("VideosWatchedToday", &SpinningWheelWoodInventory::VideosWatchedToday)
        .Field("NextFreeSpinTime", &SpinningWheelWoodInventory::NextFreeSpinTime)
        .Field("NextVideoSpinTime", &SpinningWheelWoodInventory::NextVideoSpinTime)
        .Field("NextVideosWatchedResetTime", &SpinningWheelWoodInventory::NextVideosWatchedResetTime);
  }
};

class SpinningWheelDiamondInventory : public SpinningWheelInventory, public ISpinningWheelDiamondInventory {
 public:
  static void Describe(JsonFields<SpinningWheelDiamondInventory>& f) { f.Base<SpinningWheelInventory>(); }
};
