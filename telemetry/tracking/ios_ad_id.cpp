/*
 * Turns an attribution result into parameters and hands them to a replaceable callback, which by
 * default tracks them once, or just marks the event as sent when there are none.
 */
#include "telemetry/tracking/ios_ad_id.h"

#include "foundation/json/json.h"
#include "telemetry/tracking/call_id.h"
#include "telemetry/tracking/tracking.h"
#include "telemetry/tracking/tracking_life_cycle_dispatcher.h"

namespace Zintu::Services::Tracking {

const std::string& IOSAdId::adId() {
  static const std::string id = GetValueNative();
  return id;
}

void IOSAdId::TrackIadInstall() { (void)TrackingLifeCycleDispatcher::Shared(); }

std::function<void(const ParameterMap&)>& IOSAdId::CallbackFunc() {
  static std::function<void(const ParameterMap&)> callback = &IOSAdId::TrackCallback;
  return callback;
}

void IOSAdId::HandleCallback(const std::string& result) {
  ParameterMap details;
  if (!result.empty()) {
    auto node = JSON::Deserialize(result);
    // A result that is not an object leaves the map empty; a null member becomes an empty text.
    if (auto* object = node ? node->AsDictionary() : nullptr) {
      for (const auto& [name, value] : *object) details.Set(std::string(name), value ? value->AsString() : std::string());
    }
  }
  // CallbackFunc returns a reference, so it can be assigned an empty function, which this check
  // skips.
  if (CallbackFunc()) CallbackFunc()(details);
}

void IOSAdId::TrackCallback(const ParameterMap& details) {
  if (details.empty()) {
    Tracking::MarkAsSent(CallId::DERIVED_ATTRIBUTION);
    return;
  }
  Tracking::TrackOnce(CallId::DERIVED_ATTRIBUTION, details);
}

}  // namespace Zintu::Services::Tracking
