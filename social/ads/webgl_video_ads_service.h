#pragma once
// The browser build's rewarded-video service: the page shows the videos and answers
// through a scene object, "VideoAdsServiceProxy", whose component takes the page's JSON
// answers ({"success": bool, "available": bool}). Consent is ignored.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "social/ads/ads_tracker.h"

struct WebGLVideoAdResponse {
  bool success = false;
  bool available = false;
  static void Describe(JsonFields<WebGLVideoAdResponse>& f) {
    f.Field("success", &WebGLVideoAdResponse::success).Field("available", &WebGLVideoAdResponse::available);
  }
  // None for text that is no such object.
  static std::optional<WebGLVideoAdResponse> Parse(const std::string& json);
};

class WebGLVideoAdsService;

class WebGLVideoAdsProxy : public engine::Component {
 public:
  std::weak_ptr<WebGLVideoAdsService> service;
  // The page's answers; malformed JSON is logged and dropped.
  void OnRequestCallback(const std::string& json);
  void OnShowCallback(const std::string& json);
};

class WebGLVideoAdsService : public IVideoAdsService, public std::enable_shared_from_this<WebGLVideoAdsService> {
 public:
  static constexpr const char* ProxyName = "VideoAdsServiceProxy";
  static constexpr float InitSeconds = 3.f;

  explicit WebGLVideoAdsService(AdsTracker::Sink trackingSink = {}) : trackingSink_(std::move(trackingSink)) {}

  // Must be held by a shared_ptr (the proxy refers back to it); needs a running world.
  void Initialize() override;
  void LoadVideoAd() override;
  void ShowVideoAd() override {
    watching_ = true;
    DisplayVideoAd();
  }
  void SetGdprConsent(bool) override {}
  bool IsVideoAdReady() const override { return _state == VideoAdsState::OffersAvailable; }
  VideoAdsState GetState() const override { return _state; }
  Signal<VideoAdsState>& VideoAdsStatusUpdatedSignal() override { return _videoAdsStatusUpdatedSignal; }
  Signal<>& VideoAdsInitialisedSignal() override { return _videoAdsInitialisedSignal; }
  IAdsTracker& VideoAdsTracker() override { return *tracker_; }

  void SetAvailable(bool available);
  void InitDone();
  void HandleRequestAnswer(const WebGLVideoAdResponse& answer);
  void HandleShowAnswer(const WebGLVideoAdResponse& answer);
  bool Watching() const { return watching_; }

 private:
  void SetState(VideoAdsState state);
  void ApplyAvailability();
  // The page's own hooks; the page answers through the proxy, so nothing is called here.
  static void InitVideoAds() {}
  static void DisplayVideoAd() {}

  AdsTracker::Sink trackingSink_;
  std::unique_ptr<AdsTracker> tracker_ = std::make_unique<AdsTracker>("video_ads", trackingSink_);
  VideoAdsState _state = VideoAdsState::NotInitialized;
  Signal<VideoAdsState> _videoAdsStatusUpdatedSignal;
  Signal<> _videoAdsInitialisedSignal;
  bool available_ = false;
  bool watching_ = false;
};

GAME_TYPE_NAME(WebGLVideoAdsProxy, "WebGLVideoAdsProxy")
