/*
 * Asks the platform for the time since boot; a failure is logged with its type and message and
 * becomes 0.
 */
#include "foundation/device/boot_time.h"

#include <exception>

#include "engine/platform/device_facts.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"

std::int64_t BootTime::GetBootTime() {
  try {
    return engine::MillisecondsSinceBoot();
  } catch (...) {
    auto e = std::current_exception();
    Utilities::Log::Error(engine::ExceptionTypeName(e) + ": " + engine::ExceptionMessage(e));
    return 0;
  }
}
