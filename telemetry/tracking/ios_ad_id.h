#pragma once
// The iOS variant's advertising id and install attribution: inert on this platform.
// Nothing calls it; the game only marks "macd" as sent when it takes over an install.
#include <functional>
#include <string>

#include "telemetry/tracking/parameter_map.h"

namespace Zintu::Services::Tracking {

class IOSAdId {
 public:
  static const std::string& adId();
  static std::string GetValueNative() { return {}; }
  static void TrackIadInstall();
  static void CheckIsIadInstall(const std::string&, const std::string&) {}
  // A non-empty JSON object's members as texts go to CallbackFunc (else an empty map).
  static void HandleCallback(const std::string& result);
  static void TrackCallback(const ParameterMap& details);
  static std::function<void(const ParameterMap&)>& CallbackFunc();
};

}  // namespace Zintu::Services::Tracking
