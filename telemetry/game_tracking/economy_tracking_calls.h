/*
 * Declares the adapter through which the economy's code reaches the game's tracking functions; it
 * adds no data members, so one instance can be shared by several holders.
 */
#pragma once
// The economy's analytics events, sent through the game's tracking vocabulary.
#include "economy/player/economy_tracking_calls.h"

class GameEconomyTrackingCalls final : public EconomyTrackingCalls {
 public:
  void TrackSpend(const std::string& itemType, const std::string& itemId, std::int32_t quantity,
                  ResourceType currency, std::int32_t price) override;
  void TrackBoostUsage(BoostBaseType boost) override;
  void TrackResourceIncrease(const std::string& category, const std::string& source, ResourceType currency,
                             std::int32_t quantity, const std::string& transactionId) override;
  std::string CurrentRoundId() const override;
};
