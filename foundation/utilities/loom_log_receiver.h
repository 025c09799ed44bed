#pragma once
#include <string>

#include "foundation/utilities/severity_id.h"

namespace Utilities {

// The default sink: warnings and errors to the engine console as such, everything
// else as information.
class LoomLogReceiver {
 public:
  static void Log(const std::string& message, SeverityId severity);
};

}  // namespace Utilities
