/*
 * Writes the common facts into an event's parameters. Device type, system version, language and
 * the jailbreak flag are read once at construction; the rest is read on each call, so changes to
 * the network state or the user ids show in the next event.
 */
#include "telemetry/tracking/base_parameters.h"

#include <cmath>

#include "engine/platform/network_reachability.h"
#include "foundation/device/bundle.h"
#include "foundation/device/device_id.h"
#include "foundation/device/device_info.h"
#include "foundation/utilities/time.h"
#include "telemetry/tracking/android_ad_id.h"
#include "telemetry/tracking/device_statics.h"
#include "telemetry/tracking/tracking.h"

namespace Zintu::Services::Tracking {

BaseParameters::BaseParameters()
    : _deviceType(DeviceType::type()),
      _osVersion(OperatingSystem::version()),
      _language(Language::SystemLanguageISOCode()),
      _jailbroken(DeviceInfo::Platform::isJailbroken()) {}

void BaseParameters::AddParametersTo(ParameterMap& data) {
  data.Set("device", _deviceType);
  data.Set("osversion", _osVersion);
  data.Set("language", _language);
  data.Set("jb", _jailbroken);
  // Whole seconds, with the fraction cut off: 59.9 becomes 59.
  data.Set("age", static_cast<std::int32_t>(std::trunc(Statistics::SinceAppInstall().TotalSeconds())));
  data.Set("mid", ::Zintu::Services::Tracking::Tracking::Id());
  data.Set("idfv", DeviceId::NativeUniqueIdentifier());
  data.Set("ns", static_cast<std::int32_t>(engine::InternetReachability()));
  data.Set("version", Bundle::version());
  data.Set("bvn", Bundle::build());
  // A creation time already in the event is kept, so it is not replaced by the time of this call.
  if (!data.Contains("tscreated")) data.Set("tscreated", static_cast<std::int64_t>(::Time::EpochTime()));
  if (Tracking::environment() != Environment::NotSet) data.Set("env", static_cast<std::int32_t>(Tracking::environment()));
  // Unset user ids and test groups leave their keys out, unlike "gadid" below, which is sent as an
  // explicit null.
  if (facebookUserId) data.Set("s", *facebookUserId);
  if (vyxUserId) data.Set("vyxuserid", *vyxUserId);
  if (abTestGroups) data.Set("ab", *abTestGroups);
  if (AndroidAdId::adId())
    data.Set("gadid", *AndroidAdId::adId());
  else
    data.Set("gadid", TrackingNull{});
  data.Set("android_id", DeviceId::AndroidId());
}

}  // namespace Zintu::Services::Tracking
