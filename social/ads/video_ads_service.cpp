/*
 * Connects the game to the ad mediation for rewarded videos and interstitials. Calls go straight
 * to the Qov singleton; its reports come back through Listener, which posts them to the Handle
 * methods on the main thread. Rewarded videos keep a state that changes through SetState and is
 * announced on change, while interstitials keep none here: readiness is asked of the mediation and
 * outcomes are dispatched directly. Initialize has to run first, since it registers the listener,
 * passes on the consent and starts the first load of both kinds.
 */
#include "social/ads/video_ads_service.h"

#include "engine/runtime/log.h"
#include "foundation/network/network_helper.h"
#include "foundation/threading/scheduler.h"
#include "sdk/ad_mediation/qov.h"

using Drumvale::AdType;
using Drumvale::Qov;

// The mediation's listener: copies each report and posts it to the main thread; the
// service may be gone by the time it runs.
class VideoAdsService::Listener : public Drumvale::IQovListener {
 public:
  explicit Listener(std::weak_ptr<VideoAdsService> service) : service_(std::move(service)) {}

  void OnLoaded(const std::string&, AdType type, const std::string& provider) override {
    Post([type, provider](VideoAdsService& s) { s.HandleLoaded(type, provider); });
  }
  void OnFailedToLoad(const std::string&, AdType type, const std::string& error) override {
    Post([type, error](VideoAdsService& s) { s.HandleFailedToLoad(type, error); });
  }
  void OnFailedToShow(const std::string&, AdType type, const std::string& error) override {
    Post([type, error](VideoAdsService& s) { s.HandleFailedToShow(type, error); });
  }
  void OnOpened(const std::string&, AdType type) override {
    Post([type](VideoAdsService& s) { s.HandleOpened(type); });
  }
  // Impressions and state changes are dropped right here, with nothing posted to the main thread.
  void OnImpression(const std::string&, AdType) override {}
  void OnStateChanged(const std::string&, AdType, Drumvale::AdState) override {}
  void OnClosed(const std::string&, AdType type) override {
    Post([type](VideoAdsService& s) { s.HandleClosed(type); });
  }
  void OnRewardedVideoCompleted(const std::string&, const Drumvale::Reward&) override {
    Post([](VideoAdsService& s) { s.HandleRewardedVideoCompleted(); });
  }
  void OnClicked(const std::string&, AdType type) override {
    Post([type](VideoAdsService& s) { s.HandleClicked(type); });
  }

 private:
  template <class F>
  void Post(F action) {
    // The closure owns copies of the weak pointer and of the report's values, because the
    // references passed to the listener need not outlive the callback. Locking only when the
    // closure runs lets a service that has gone be skipped, and keeps a living one alive until its
    // handler returns.
    ThreadSafe::Scheduler::StartOnMainThread([service = service_, action = std::move(action)] {
      if (const auto alive = service.lock()) action(*alive);
    });
  }

  std::weak_ptr<VideoAdsService> service_;
};

VideoAdsService::VideoAdsService() : VideoAdsService(Settings{}) {}

// interstitialTracker is declared before settings_ and so is built first: it copies the sink
// before settings is moved from. Declaring settings_ ahead of it would hand the tracker a
// moved-from sink.
VideoAdsService::VideoAdsService(Settings settings)
    : interstitialTracker("interstitial", settings.trackingSink), settings_(std::move(settings)) {}

// Setting the state already held is silent, so two failed loads in a row announce
// OffersUnavailable once. _state changes before the dispatch, so a listener that calls GetState
// sees the new value, and one that sets another state is compared against it.
void VideoAdsService::SetState(State state) {
  if (state == _state) return;
  _state = state;
  _videoAdsStatusUpdatedSignal.Dispatch(state);
}

void VideoAdsService::Initialize() {
  videoAdsTracker_ = std::make_unique<AdsTracker>("video_ads", settings_.trackingSink);
  engine::Log::Info("[ADS] QOV : INIT START");
  SetState(State::NotInitialized);
  // The listener is registered before any load so that no report is missed. If no shared_ptr holds
  // the service, weak_from_this is empty and every posted report is dropped.
  Qov::Instance().Initialize(settings_.applicationId, std::make_shared<Listener>(weak_from_this()));
  Qov::Instance().SetDebugLogEnabled(!settings_.production);
  // Consent is passed on before the first loads below, so they are requested under it. An empty
  // personalisedAds function counts as a refusal, giving RESTRICTED.
  SetGdprConsent(settings_.personalisedAds && settings_.personalisedAds());
  SetState(State::Idle);
  _videoAdsInitialisedSignal.Dispatch();
  _interstitialAdsInitialisedSignal.Dispatch();
  // Comes after Idle and the initialised signals, so when offline listeners see Idle first and
  // then Error.
  LoadVideoAd();
  LoadInterstitial();
}

void VideoAdsService::SetGdprConsent(bool personalised) {
  Qov::Instance().SetPrivacyConsent(personalised ? static_cast<int>(Drumvale::PrivacyConsent::NON_RESTRICTED)
                                                 : static_cast<int>(Drumvale::PrivacyConsent::RESTRICTED));
}

bool VideoAdsService::IsVideoAdReady() const { return Qov::Instance().IsRewardedVideoReady(Qov::DEFAULT_REWARDED); }

// Has three outcomes. Offline sets Error. With no video ready a request goes out and the state
// stays as it is until HandleLoaded or HandleFailedToLoad runs. With a video already loaded
// nothing is requested, so no new report can be counted on to clear an earlier Error; the last
// line does that itself.
void VideoAdsService::LoadVideoAd() {
  if (NetworkHelper::IsOffline()) {
    SetState(State::Error);
    return;
  }
  if (!IsVideoAdReady()) {
    engine::Log::Info("[ADS] QOV : Load Video Ad");
    Qov::Instance().LoadRewardedVideo(Qov::DEFAULT_REWARDED);
    if (videoAdsTracker_) videoAdsTracker_->TrackEvent("request", false);
    return;
  }
  if (_state == State::Error) SetState(State::OffersAvailable);
}

void VideoAdsService::ShowVideoAd() {
  if (NetworkHelper::IsOffline()) {
    SetState(State::Error);
    return;
  }
  // Leaves without a state change or signal, so a caller waiting for an outcome should check
  // IsVideoAdReady first.
  if (!IsVideoAdReady()) return;
  SetState(State::Playing);
  // Has to come before the show call, since beforeShow prepares what the ad appears on; an empty
  // function is skipped.
  if (settings_.beforeShow) settings_.beforeShow();
  Qov::Instance().ShowRewardedVideo(Qov::DEFAULT_REWARDED);
}

void VideoAdsService::LoadInterstitial() {
  engine::Log::Info("[ADS] QOV : Load Interstitial");
  Qov::Instance().LoadInterstitial(Qov::DEFAULT_INTERSTITIAL);
}

void VideoAdsService::ShowInterstitial(const std::string& origin) {
  if (settings_.beforeShow) settings_.beforeShow();
  Qov::Instance().ShowInterstitial(Qov::DEFAULT_INTERSTITIAL);
  interstitialTracker.SetTrackingOrigin(origin);
}

InterstitialAdState VideoAdsService::GetInterstitialState() const {
  return Qov::Instance().IsInterstitialReady(Qov::DEFAULT_INTERSTITIAL) ? InterstitialAdState::OfferAvailable
                                                                        : InterstitialAdState::OfferUnavailable;
}

void VideoAdsService::HandleLoaded(AdType type, const std::string& provider) {
  if (type == AdType::REWARDED_VIDEO) {
    engine::Log::Info("[ADS] QOV : Video Ad available " + provider);
    SetState(State::OffersAvailable);
    if (videoAdsTracker_) {
      videoAdsTracker_->SetNetwork(provider);
      videoAdsTracker_->TrackEvent("fill", false);
    }
    return;
  }
  engine::Log::Info("[ADS] QOV : Interstitial loaded");
  interstitialTracker.SetNetwork(provider);
  interstitialTracker.TrackEvent("loaded", false);
}

// Nothing is retried here: after a failure the next request comes from another LoadVideoAd or
// LoadInterstitial call.
void VideoAdsService::HandleFailedToLoad(AdType type, const std::string& error) {
  if (type == AdType::REWARDED_VIDEO) {
    engine::Log::Info("[ADS] QOV : Video Ad not available '" + error + "'");
    SetState(State::OffersUnavailable);
    return;
  }
  engine::Log::Info("[ADS] QOV : Interstitial loading faild of reason '" + error + "'");
  interstitialTracker.TrackEvent("failed", false);
}

void VideoAdsService::HandleFailedToShow(AdType type, const std::string& error) {
  if (type != AdType::REWARDED_VIDEO) {
    // Tells a waiting show command the interstitial will not come.
    _interstitialAdsStatusUpdatedSignal.Dispatch(InterstitialAdState::OfferUnavailable);
    return;
  }
  engine::Log::Info("[ADS] QOV : Video Ad failed to show '" + error + "'");
  SetState(State::OffersUnavailable);
}

void VideoAdsService::HandleOpened(AdType type) {
  if (type == AdType::REWARDED_VIDEO) {
    engine::Log::Info("[ADS] QOV : Video Ad started");
    return;
  }
  interstitialTracker.OnAdStarted();
  interstitialTracker.TrackEvent("shown", false);
}

void VideoAdsService::HandleClicked(AdType type) {
  if (type == AdType::REWARDED_VIDEO) {
    engine::Log::Info("[ADS] QOV : Video Ad clicked");
    return;
  }
  engine::Log::Info("[ADS] QOV : Interstitial clicked");
  interstitialTracker.OnAdFinished();
  interstitialTracker.TrackEvent("clicked", true);
}

void VideoAdsService::HandleClosed(AdType type) {
  if (type == AdType::REWARDED_VIDEO) {
    SetState(State::AbortedOffer);
    return;
  }
  engine::Log::Info("[ADS] QOV : Interstitial dismissed");
  interstitialTracker.OnAdFinished();
  interstitialTracker.TrackEvent("dismissed", true);
  // Dispatched directly rather than through SetState, so each dismissal is announced, even when
  // the last one gave the same value.
  _interstitialAdsStatusUpdatedSignal.Dispatch(InterstitialAdState::CompletedOffer);
}

void VideoAdsService::HandleRewardedVideoCompleted() { SetState(State::CompletedOffer); }
