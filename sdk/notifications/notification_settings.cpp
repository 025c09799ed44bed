/*
 * Turns a fire date, local or UTC, into Unix milliseconds.
 */
#include "sdk/notifications/notification_settings.h"

namespace Zintu::Notifications {

std::int64_t FireTimeUtcMilliseconds(const engine::DateTime& fireDate) {
  const engine::DateTime utc = fireDate.Kind() == engine::DateTimeKind::Utc ? fireDate : fireDate.ToUniversalTime();
  // Division cuts towards zero: 1.9 ms gives 1 and -1.9 ms gives -1.
  return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

}  // namespace Zintu::Notifications
