#pragma once
// The economy keeps its times as UTC date-times (stored with a trailing "Z"); the shell's
// interfaces speak system-clock time points. These convert between the two.
#include <chrono>
#include <optional>

#include "engine/core/clock.h"
#include "engine/runtime/date_time.h"

namespace UtcClock {

engine::DateTime FromSystem(engine::SystemTime moment);
engine::SystemTime ToSystem(const engine::DateTime& moment);
std::optional<engine::SystemTime> ToSystem(const std::optional<engine::DateTime>& moment);
// Now on the engine's UTC clock.
engine::DateTime Now();

}  // namespace UtcClock
