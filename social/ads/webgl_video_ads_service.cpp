/*
 * Runs rewarded videos in the browser build, where the page reports by JSON text to a proxy
 * component on a named scene object. The proxy parses each answer and passes it to the service if
 * that still exists. The service keeps the last reported availability apart from its state, so
 * that news arriving during a watch can wait until the show answer ends it. Initialize has to run
 * first, as it creates the proxy and starts the wait that leads to Idle.
 */
#include "social/ads/webgl_video_ads_service.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "foundation/json_stream/json_exception.h"

std::optional<WebGLVideoAdResponse> WebGLVideoAdResponse::Parse(const std::string& json) {
  try {
    return JSON::Deserialize<WebGLVideoAdResponse>(json);
  } catch (const JsonException&) {
    return std::nullopt;
  }
}

void WebGLVideoAdsProxy::OnRequestCallback(const std::string& json) {
  const auto answer = WebGLVideoAdResponse::Parse(json);
  if (!answer) {
    engine::Log::Warning("[ADS] IronSource : unreadable request answer");
    return;
  }
  if (auto alive = service.lock()) alive->HandleRequestAnswer(*answer);
}

void WebGLVideoAdsProxy::OnShowCallback(const std::string& json) {
  const auto answer = WebGLVideoAdResponse::Parse(json);
  if (!answer) {
    engine::Log::Warning("[ADS] IronSource : unreadable show answer");
    return;
  }
  if (auto alive = service.lock()) alive->HandleShowAnswer(*answer);
}

void WebGLVideoAdsService::SetState(VideoAdsState state) {
  if (state == _state) return;
  engine::Log::Info(engine::Format("[ADS] IronSource : SETTING STATE {0}", std::string(engine::EnumName(state))));
  _state = state;
  _videoAdsStatusUpdatedSignal.Dispatch(state);
}

void WebGLVideoAdsService::Initialize() {
  engine::Log::Info("[ADS] IronSource : INIT START");
  tracker_ = std::make_unique<AdsTracker>("video_ads", trackingSink_);
  // An existing proxy object is reused, so a second Initialize adds no duplicate; the proxy then
  // points to the service initialised last. DontDestroyOnLoad keeps it there for the page across
  // scene changes.
  engine::Ref<engine::GameObject> object = engine::GameObject::Find(ProxyName);
  if (!object) {
    object = engine::GameObject::Create(ProxyName);
    engine::Object::DontDestroyOnLoad(object.Get());
  }
  auto proxy = object->GetComponent<WebGLVideoAdsProxy>();
  if (!proxy) proxy = object->AddComponent<WebGLVideoAdsProxy>();
  proxy->service = weak_from_this();
  SetState(VideoAdsState::NotInitialized);
  InitVideoAds();
  // The weak pointer is a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures would die with this temporary lambda before the wait ends.
  proxy->StartCoroutine([](std::weak_ptr<WebGLVideoAdsService> service) -> engine::Coroutine {
    auto wait = std::make_shared<engine::WaitForSeconds>(InitSeconds);
    co_yield wait;
    if (auto alive = service.lock()) alive->InitDone();
  }(weak_from_this()).Share());
}

void WebGLVideoAdsService::InitDone() {
  // A page answer within the first three seconds has already moved the state on, and Idle must not
  // overwrite it; the initialised signal is then not sent either.
  if (_state != VideoAdsState::NotInitialized) return;
  SetState(VideoAdsState::Idle);
  _videoAdsInitialisedSignal.Dispatch();
}

void WebGLVideoAdsService::ApplyAvailability() {
  SetState(available_ ? VideoAdsState::OffersAvailable : VideoAdsState::OffersUnavailable);
}

void WebGLVideoAdsService::LoadVideoAd() { ApplyAvailability(); }

void WebGLVideoAdsService::SetAvailable(bool available) {
  available_ = available;
  if (!watching_) LoadVideoAd();
}

void WebGLVideoAdsService::HandleRequestAnswer(const WebGLVideoAdResponse& answer) {
  available_ = answer.available;
  if (!watching_) ApplyAvailability();
}

void WebGLVideoAdsService::HandleShowAnswer(const WebGLVideoAdResponse& answer) {
  // The watch's outcome is announced before availability. With success true and available false,
  // listeners get CompletedOffer, then OffersUnavailable. An answer outside a watch updates
  // availability alone.
  if (watching_) {
    watching_ = false;
    SetState(answer.success ? VideoAdsState::CompletedOffer : VideoAdsState::AbortedOffer);
  }
  available_ = answer.available;
  ApplyAvailability();
}
