/*
 * Builds the device event from the engine's current facts and sends it, followed by the install
 * event, through Tracking's once-only calls. No state is kept here: whether the install event
 * already went out is asked of Tracking.
 */
#include "telemetry/tracking/device_information.h"

#include <algorithm>

#include "engine/platform/device_facts.h"
#include "sdk/tracking_plugins/tracking_plugins.h"
#include "telemetry/tracking/call_id.h"
#include "telemetry/tracking/tracking.h"

namespace Zintu::Services::Tracking {

ParameterMap DeviceInformation::DeviceParameters() {
  const engine::DeviceFacts facts = engine::CurrentDeviceFacts();
  // Putting the longer side first makes "sres" independent of rotation: 1080 by 1920 and 1920 by
  // 1080 both give "1920x1080".
  const std::int32_t longer = std::max(facts.screenWidth, facts.screenHeight);
  const std::int32_t shorter = std::min(facts.screenWidth, facts.screenHeight);
  return ParameterMap{
      {"ram", facts.systemMemoryMegabytes},
      {"gsl", facts.graphicsShaderLevel},
      {"gdn", facts.graphicsDeviceName},
      {"gdve", facts.graphicsDeviceVendor},
      {"gdv", facts.graphicsDeviceVersion},
      {"model", facts.model},
      {"dev", facts.deviceCode},
      {"proc", facts.processorType},
      {"brand", facts.brand},
      {"sres", std::to_string(longer) + "x" + std::to_string(shorter)},
      {"dpi", facts.dpi},
  };
}

void DeviceInformation::Track() { Tracking::TrackOnce(CALL_NAME, DeviceParameters()); }

void DeviceInformation::TrackInstall() {
  Track();
  if (Tracking::HasAlreadyTrackedOnce(CallId::APP_INSTALL)) return;
  auto referrer = sdk::InstallReferrerReceiver::referrerString();
  ParameterMap data;
  // A missing referrer is sent as an explicit null, so "ref" is present either way.
  if (referrer)
    data.Set("ref", *referrer);
  else
    data.Set("ref", TrackingNull{});
  Tracking::TrackOnce(CallId::APP_INSTALL, std::move(data));
}

}  // namespace Zintu::Services::Tracking
