/*
 * Routes a message to one of three engine console outputs by severity; Debug, Info and values
 * without their own case share the information output.
 */
#include "foundation/utilities/loom_log_receiver.h"

#include "engine/runtime/log.h"

namespace Utilities {

void LoomLogReceiver::Log(const std::string& message, SeverityId severity) {
  switch (severity) {
    case SeverityId::Warning:
      engine::Log::Warning(message);
      break;
    case SeverityId::Error:
      engine::Log::Error(message);
      break;
    default:
      engine::Log::Info(message);
      break;
  }
}

}  // namespace Utilities
