/*
 * Keeps an amount and an optional end of unlimited use, and tells listeners about changes. Add,
 * Subtract and CopyFrom all change the amount through Set, so they share its signal. The end is
 * held as an engine date-time and converted to system time where it leaves through the interface
 * or its signal.
 */
#include "economy/resources/resource.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/resources/utc_clock.h"
#include "engine/runtime/rounding.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/date_time_utils.h"

Resource Resource::Build(std::int64_t receivedUnixSeconds, std::int32_t amount, std::int64_t unlimitedSeconds) {
  Resource resource(amount);
  if (unlimitedSeconds >= 1)
    resource.unlimitedEndDate_ = DateTimeUtils::FromRemainingSeconds(receivedUnixSeconds, unlimitedSeconds);
  return resource;
}

std::optional<IResource::UtcTime> Resource::UnlimitedEndDate() const { return UtcClock::ToSystem(unlimitedEndDate_); }

bool Resource::IsUnlimited() {
  // An end equal to now has already come. Until this is asked, UnlimitedEndDate can still return a
  // past moment.
  if (unlimitedEndDate_ && *unlimitedEndDate_ <= UtcClock::Now()) unlimitedEndDate_.reset();
  return unlimitedEndDate_.has_value();
}

void Resource::Set(std::int32_t value) {
  // The new value is stored before the dispatch, so a listener that reads Amount() sees it; the
  // old one survives only in this local.
  std::int32_t old = amount_;
  amount_ = value;
  amountChanged_.Dispatch(old, value);
}

void Resource::Add(std::int64_t delta) {
  // The delta is cut first because a 64-bit extreme plus the amount could overflow. From 0, the
  // largest delta becomes 4294967294, and the sum is then cut to 2147483647.
  std::int64_t sum = static_cast<std::int64_t>(amount_) + std::clamp<std::int64_t>(delta, INT32_MIN * 2LL, INT32_MAX * 2LL);
  Set(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max())));
}

void Resource::Subtract(std::int32_t delta) {
  if (amount_ >= delta) {
    // Widened before negating, as the lowest 32-bit value has no positive 32-bit counterpart.
    Add(-static_cast<std::int64_t>(delta));
    return;
  }
  ZynDebug::Log("Amount: " + std::to_string(amount_) + " delta: " + std::to_string(delta));
  ZynDebug::LogWarning("", "Not enough resources to subtract");
}

void Resource::CopyFrom(const IResource& other) {
  Set(other.Amount());
  auto end = other.UnlimitedEndDate();
  // A missing end is copied too: it clears the target's end and is still signalled.
  SetUnlimitedEndDate(end ? std::optional(UtcClock::FromSystem(*end)) : std::nullopt);
}

void Resource::SetUnlimitedEndDate(std::optional<engine::DateTime> end) {
  unlimitedEndDate_ = end;
  unlimitedEndDateChanged_.Dispatch(UtcClock::ToSystem(unlimitedEndDate_));
}

void Resource::AddToUnlimitedEndDate(std::int64_t receivedUnixSeconds, std::int64_t seconds) {
  if (seconds <= 0) return;
  std::int64_t remaining = 0;
  if (unlimitedEndDate_)
    remaining = std::max<std::int64_t>(
        0, engine::RoundHalfEvenToInt64((*unlimitedEndDate_ - UtcClock::Now()).TotalSeconds()));
  SetUnlimitedEndDate(DateTimeUtils::FromRemainingSeconds(receivedUnixSeconds, seconds + remaining));
}
