/*
 * Stamps a new round record with the current UTC time.
 */
#include "telemetry/tracking/tracking_records.h"

#include "foundation/utilities/time.h"

namespace Zintu::Services::Tracking {

RoundPersistentData::RoundPersistentData() : lastRoundSessionStart(::Time::UtcNow()) {}

}  // namespace Zintu::Services::Tracking
