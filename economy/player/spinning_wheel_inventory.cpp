/*
 * Works out when the wooden wheel can next give a spin and whether a video may be watched at once,
 * comparing the stored times with the UTC clock. The code only reads the inventory: counters and
 * times are changed elsewhere.
 */
#include "economy/player/spinning_wheel_inventory.h"

#include "economy/resources/utc_clock.h"
#include "engine/runtime/format.h"
#include "shell/localization/localization_service.h"

namespace {
bool IsFuture(const engine::DateTime& moment) { return moment > UtcClock::Now(); }
}  // namespace

// The limit is 8, so a count of 7 still passes and 8 fails; a video time equal to now already
// counts as due.
bool SpinningWheelWoodInventory::CanWatchVideo() const {
  if (VideosWatchedToday > MaxVideosPerDay - 1) return false;
  return NextVideoSpinTime <= UtcClock::Now();
}

engine::DateTime SpinningWheelWoodInventory::GetNextRunningOutTimer(std::string& description) const {
  engine::DateTime result = engine::DateTime::MinValue();
  description.clear();
  // Taken when it lies ahead and the result does not, or when it is earlier.
  auto offer = [&result, &description](const engine::DateTime& candidate, const char* key) {
    // The strict comparison keeps the first candidate on a tie and drops the minimum date, which
    // is not ahead.
    if (IsFuture(candidate) && (!IsFuture(result) || candidate < result)) {
      result = candidate;
      description = L::Format(key);
    }
  };
  if (NextFreeSpinTime && IsFuture(*NextFreeSpinTime)) offer(*NextFreeSpinTime, "free_spin_in");
  if (VideosWatchedToday < MaxVideosPerDay) {
    // A video spin already due needs no countdown, so a pending free spin's time and label stand.
    if (!IsFuture(NextVideoSpinTime)) return result;
    if (IsFuture(result) && result <= NextVideoSpinTime) return result;
    description = L::Format("video_spin_in");
    return NextVideoSpinTime;
  }
  engine::DateTime v = engine::DateTime::MinValue();
  // With the day's videos used up, both times must pass, so the later counts: reset in 50000 s and
  // video in 60000 s gives 60000 s.
  if (IsFuture(NextVideosWatchedResetTime) && IsFuture(NextVideoSpinTime))
    v = std::max(NextVideosWatchedResetTime, NextVideoSpinTime);
  else if (IsFuture(NextVideosWatchedResetTime))
    v = NextVideosWatchedResetTime;
  offer(v, "video_spin_in");
  return result;
}

std::string SpinningWheelWoodInventory::ToString() const {
  auto text = [](const engine::DateTime& d) { return d.ToString(); };
  static constexpr const char* Pattern =
      "VideosWatchedToday {0} | SpinTickets {1} | NextFreeSpinTime {2} | NextVideoSpinTime {3} | NextVideosWatchedResetTime {4} | JackpotBarCounter {5} | JackpotsWonCounter {6}";
  return engine::Format(Pattern,
      VideosWatchedToday, SpinTickets, NextFreeSpinTime ? text(*NextFreeSpinTime) : std::string(), text(NextVideoSpinTime),
      text(NextVideosWatchedResetTime), JackpotBarCounter, JackpotsWonCounter);
}
