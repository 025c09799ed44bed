#pragma once
#include "telemetry/tracking/parameter_map.h"

namespace Zintu::Services::Tracking {

// Adds the parameters every event carries; a later provider overwrites an earlier one.
class IParameterProvider {
 public:
  virtual ~IParameterProvider() = default;
  virtual void AddParametersTo(ParameterMap& data) = 0;
};

}  // namespace Zintu::Services::Tracking
