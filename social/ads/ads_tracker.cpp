/*
 * Builds the analytics event for one kind of ad and passes it to the sink. Origin, start and
 * finish times and network are stored by earlier calls and read by TrackEvent, so those calls must
 * come before the event they should appear in. Unknown caps, origin and times are sent as the text
 * NULL, while an empty ad id or network is left out.
 */
#include "social/ads/ads_tracker.h"

#include <algorithm>
#include <cctype>

#include "telemetry/tracking/tracking.h"

namespace {

std::string WholeSecondsSince(AdsTracker::Clock::time_point since) {
  // The system clock can be set back between the two readings, so a negative span becomes 0. Parts
  // of a second are cut off: 2.9 seconds give 2.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(AdsTracker::Clock::now() - since).count();
  return std::to_string(std::max<long long>(0, seconds));
}

}  // namespace

AdsTracker::AdsTracker(std::string callName, Sink sink) : _trackingCallName(std::move(callName)), sink_(std::move(sink)) {
  if (!sink_) sink_ = [](const std::string& call, Zintu::Services::Tracking::ParameterMap parameters) {
    Zintu::Services::Tracking::Tracking::Track(call, std::move(parameters));
  };
}

void AdsTracker::SetNetwork(const std::string& reported) {
  // Starts from a fresh record, so that nothing of the previous ad stays beside the new network.
  metaData = VideoAdMetaData{};
  metaData.network = NetworkFromReported(reported);
}

std::string AdsTracker::NetworkFromReported(const std::string& reported) const {
  if (reported.empty()) return "unknown";
  std::string lower = reported;
  // The parameter is an unsigned char because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The first name in list order that occurs anywhere in the text wins: AdMob_Rewarded gives
  // admob. Without a match the text is returned in its own case.
  for (const auto& network : networks)
    if (lower.find(network) != std::string::npos) return network;
  return reported;
}

void AdsTracker::TrackEvent(const std::string& userAction, bool sendAdDuration, std::optional<int> currentDailyViews,
                            std::optional<int> maxDailyViews) {
  Zintu::Services::Tracking::ParameterMap parameters;
  // The views left for the day, which needs both numbers: a cap of 16 with 5 views gives 11.
  parameters.Set("currentviewcap", currentDailyViews && maxDailyViews ? std::to_string(*maxDailyViews - *currentDailyViews)
                                                                      : std::string("NULL"));
  parameters.Set("dailyviewcap", maxDailyViews ? std::to_string(*maxDailyViews) : std::string("NULL"));
  parameters.Set("orgn", _trackingOrigin.empty() ? std::string("NULL") : _trackingOrigin);
  parameters.Set("provider", TrackingProvider);
  parameters.Set("user_action", userAction);
  parameters.Set("adtime", sendAdDuration && _adStartedTime ? WholeSecondsSince(*_adStartedTime) : std::string("NULL"));
  parameters.Set("deltatime", _adFinishedTime ? WholeSecondsSince(*_adFinishedTime) : std::string("NULL"));
  // At a request the record may still describe the ad loaded before, so its id and network are not
  // sent.
  if (userAction != "request") {
    if (!metaData.id.empty()) parameters.Set("video_adid", metaData.id);
    if (!metaData.network.empty()) parameters.Set("network", metaData.network);
  }
  sink_(_trackingCallName, std::move(parameters));
}
