/*
 * Hands the economy's events on unchanged to the static TrackingCalls functions, so that code
 * holding the economy's interface need not know the analytics client.
 */
#include "telemetry/game_tracking/economy_tracking_calls.h"

#include "telemetry/game_tracking/tracking_calls.h"

void GameEconomyTrackingCalls::TrackSpend(const std::string& itemType, const std::string& itemId,
                                          std::int32_t quantity, ResourceType currency, std::int32_t price) {
  TrackingCalls::TrackSpend(itemType, itemId, quantity, currency, price);
}

void GameEconomyTrackingCalls::TrackBoostUsage(BoostBaseType boost) { TrackingCalls::TrackBoostUsage(boost); }

void GameEconomyTrackingCalls::TrackResourceIncrease(const std::string& category, const std::string& source,
                                                     ResourceType currency, std::int32_t quantity,
                                                     const std::string& transactionId) {
  TrackingCalls::TrackResourceIncrease(category, source, currency, quantity, transactionId);
}

// Asked anew on every call and not stored, so the id is the one TrackingCalls reports at that
// moment.
std::string GameEconomyTrackingCalls::CurrentRoundId() const { return TrackingCalls::CurrentRoundId(); }
