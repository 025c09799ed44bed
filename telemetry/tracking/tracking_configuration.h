#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "telemetry/tracking/parameter_provider.h"

namespace Zintu::Services::Tracking {

// May add to the session-start parameters; true sends the start now, false holds it.
using SessionStartCallback = std::function<bool(ParameterMap&)>;

struct TrackingConfiguration {
  SessionStartCallback onSessionStart;
  std::function<void(ParameterMap&)> onSessionEnd;
  // In order; the same provider may stand in it twice.
  std::vector<std::shared_ptr<IParameterProvider>> parameterProviders;
};

}  // namespace Zintu::Services::Tracking
