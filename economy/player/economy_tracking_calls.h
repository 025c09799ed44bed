#pragma once
// What the economy reports to telemetry. Bound under this class; telemetry derives the
// real one. On its own it sends nothing.
#include <cstdint>
#include <string>

#include "engine/runtime/type_name.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"

// The economy's analytics events; telemetry's GameEconomyTrackingCalls sends them through
// the static TrackingCalls.
class EconomyTrackingCalls {
 public:
  virtual ~EconomyTrackingCalls() = default;
  // "spend": item type and id in lower case, quantity, currency, price.
  virtual void TrackSpend(const std::string& /*itemType*/, const std::string& /*itemId*/, std::int32_t /*quantity*/,
                          ResourceType /*currency*/, std::int32_t /*price*/) {}
  // "boost" with the kind's name in lower case.
  virtual void TrackBoostUsage(BoostBaseType /*boost*/) {}
  // "inc": a resource increase with its source.
  virtual void TrackResourceIncrease(const std::string& /*category*/, const std::string& /*source*/,
                                     ResourceType /*currency*/, std::int32_t /*quantity*/,
                                     const std::string& /*transactionId*/) {}
  // The current round's id (the round tracker's), the transaction id of the end-of-round
  // increases; empty without one.
  virtual std::string CurrentRoundId() const { return {}; }
};

GAME_TYPE_NAME(EconomyTrackingCalls, "EconomyTrackingCalls")
