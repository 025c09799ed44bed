/*
 * Track only raises a counter and ignores its arguments; Id asks for the device identifier on each
 * call.
 */
#include "telemetry/offline/offline_tracking.h"

#include "foundation/device/device_id.h"

void OfflineTracking::Track(const std::string&, const std::map<std::string, std::string>&) { ++dropped_; }

std::string OfflineTracking::Id() const { return DeviceId::uniqueIdentifier(); }
