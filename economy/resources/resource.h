#pragma once
// One countable stock of the player (lives, gold, coins, a boost) with an optional end of
// unlimited use. Every set dispatches AmountChanged (old, new), also when the value stays;
// filling from the stored form dispatches nothing.
#include <cstdint>
#include <optional>

#include "engine/runtime/date_time.h"
#include "foundation/json/json_fields.h"
#include "shell/neighbours/i_resource.h"

class Resource : public IResource {
 public:
  Resource() = default;
  explicit Resource(std::int32_t amount) : amount_(amount) {}

  // Unlimited until receive time t (Unix seconds) plus s seconds when s is 1 or more.
  static Resource Build(std::int64_t receivedUnixSeconds, std::int32_t amount, std::int64_t unlimitedSeconds);

  std::int32_t Amount() const override { return amount_; }
  std::optional<UtcTime> UnlimitedEndDate() const override;
  const std::optional<engine::DateTime>& UnlimitedEnd() const { return unlimitedEndDate_; }
  // Clears (silently) an end that has come.
  bool IsUnlimited() override;
  // The unlimited state is not considered.
  bool HasEnough(std::int32_t value) const override { return amount_ >= value; }
  Signal<std::int32_t, std::int32_t>& AmountChanged() override { return amountChanged_; }
  Signal<std::optional<UtcTime>>& UnlimitedEndDateChanged() override { return unlimitedEndDateChanged_; }

  void Set(std::int32_t value);
  // Saturates at the 32-bit bounds; negative results are allowed.
  void Add(std::int64_t delta);
  // Refuses (logs, changes nothing) when the amount is below the delta.
  void Subtract(std::int32_t delta);
  void CopyFrom(const IResource& other);
  void SetUnlimitedEndDate(std::optional<engine::DateTime> end);
  // Extends the remaining unlimited time (rounded to whole seconds) by s seconds from t.
  void AddToUnlimitedEndDate(std::int64_t receivedUnixSeconds, std::int64_t seconds);

  // As the stored form does it: no signal.
  void Restore(std::int32_t amount, std::optional<engine::DateTime> end) {
    amount_ = amount;
    unlimitedEndDate_ = end;
  }

  static void Describe(JsonFields<Resource>& f) {
    f.Field("Amount", &Resource::amount_).Field("UnlimitedEndDate", &Resource::unlimitedEndDate_);
  }

 private:
  std::int32_t amount_ = 0;
  std::optional<engine::DateTime> unlimitedEndDate_;
  Signal<std::int32_t, std::int32_t> amountChanged_;
  Signal<std::optional<UtcTime>> unlimitedEndDateChanged_;
};
