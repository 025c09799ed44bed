#pragma once
// The process-wide error service. Made on first use and never empty; telemetry
// replaces it with the real reporter through SetInstance, and callers keep calling
// ErrorService::Instance() unchanged.
#include <memory>

#include "foundation/logging/ierror_service.h"

class ErrorService {
 public:
  // Safe from any thread; the returned service stays valid while it is held.
  static std::shared_ptr<IErrorService> Instance();
  // Installs `service` for the rest of the run (null puts a fresh stand-in back).
  static void SetInstance(std::shared_ptr<IErrorService> service);
};
