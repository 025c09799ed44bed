#pragma once
// The device, app and user facts every event carries, first in the provider list.
#include <optional>
#include <string>

#include "telemetry/tracking/parameter_provider.h"

namespace Zintu::Services::Tracking {

class BaseParameters final : public IParameterProvider {
 public:
  BaseParameters();
  void AddParametersTo(ParameterMap& data) override;

  std::optional<std::string> facebookUserId;
  std::optional<std::string> vyxUserId;
  std::optional<std::string> abTestGroups;

 private:
  std::string _deviceType;
  std::string _osVersion;
  std::string _language;
  bool _jailbroken = false;
};

}  // namespace Zintu::Services::Tracking
