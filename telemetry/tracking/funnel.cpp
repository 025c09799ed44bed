/*
 * Sends one funnel step as a tracking event, without checking the order of steps or remembering
 * earlier ones.
 */
#include "telemetry/tracking/funnel.h"

#include "telemetry/tracking/call_id.h"
#include "telemetry/tracking/tracking.h"

namespace Zintu::Services::Tracking {

void Funnel::Step(std::uint32_t stepNumber, const std::string& stepDescription) {
  Tracking::Track(CallId::FUNNEL_STEP, ParameterMap{{"step_description", stepDescription}, {"step_number", stepNumber}});
}

}  // namespace Zintu::Services::Tracking
