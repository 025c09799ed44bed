#pragma once
// The once-per-install "device" event, and with it the install event "apa".
#include "telemetry/tracking/parameter_map.h"

namespace Zintu::Services::Tracking {

class DeviceInformation {
 public:
  static constexpr const char* CALL_NAME = "device";
  static void Track();
  // The device event, then "apa" with the install referrer unless it was sent once.
  static void TrackInstall();
  static ParameterMap DeviceParameters();
};

}  // namespace Zintu::Services::Tracking
