#pragma once
// One of the player's stocks (a currency, the lives, a boost). The economy implements it.
#include <chrono>
#include <cstdint>
#include <optional>

#include "foundation/signals/signal.h"

class IResource {
 public:
  using UtcTime = std::chrono::system_clock::time_point;
  virtual ~IResource() = default;
  virtual std::int32_t Amount() const = 0;
  // True while an unlimited end date lies in the future; reading clears one that passed.
  virtual bool IsUnlimited() = 0;
  virtual std::optional<UtcTime> UnlimitedEndDate() const = 0;
  virtual bool HasEnough(std::int32_t value) const = 0;
  // (old, new) on every set, also when the amount stays.
  virtual Signal<std::int32_t, std::int32_t>& AmountChanged() = 0;
  virtual Signal<std::optional<UtcTime>>& UnlimitedEndDateChanged() = 0;
};
