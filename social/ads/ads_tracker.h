#pragma once
// Analytics of one kind of ad ("video_ads" or "interstitial"): its origin, timings and
// the record of the ad last loaded. Main thread only.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/neighbours/i_video_ads_service.h"
#include "social/ads/video_ad_meta_data.h"
#include "telemetry/tracking/parameter_map.h"

class AdsTracker : public IAdsTracker {
 public:
  using Clock = std::chrono::system_clock;
  using Sink = std::function<void(const std::string& callName, Zintu::Services::Tracking::ParameterMap)>;

  // The build's ad-tracking provider name sent as "provider".
  static constexpr const char* TrackingProvider = "qov";

  // Events go to Tracking::Track unless a sink is given (tests).
  explicit AdsTracker(std::string callName, Sink sink = {});

  void SetTrackingOrigin(const std::string& origin) override { _trackingOrigin = origin; }
  void OnAdStarted() override { _adStartedTime = Clock::now(); }
  void OnAdFinished() override { _adFinishedTime = Clock::now(); }
  void SetNetwork(const std::string& reported);
  std::string NetworkFromReported(const std::string& reported) const;
  void TrackEvent(const std::string& userAction, bool sendAdDuration, std::optional<int> currentDailyViews = {},
                  std::optional<int> maxDailyViews = {}) override;

  const std::string& TrackingOrigin() const { return _trackingOrigin; }
  const VideoAdMetaData& MetaData() const { return metaData; }

 private:
  std::optional<Clock::time_point> _adStartedTime;
  std::optional<Clock::time_point> _adFinishedTime;
  std::string _trackingOrigin;
  std::string _trackingCallName;
  VideoAdMetaData metaData;
  std::vector<std::string> networks{"admob", "vungle", "loom", "facebook", "fan"};
  Sink sink_;
};
