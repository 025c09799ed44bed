#pragma once
// The error-reporting port the logging facade reports through. The telemetry
// subsystem provides the real reporter; until it is installed the process runs
// with the console stand-in (see error_service.h).
#include <exception>
#include <string>

class IErrorService {
 public:
  virtual ~IErrorService() = default;
  virtual void Init() = 0;
  virtual void NotifySessionStart() = 0;
  virtual void UpdateVyxInfo(const std::string& deviceId, const std::string& vyxUserId) = 0;
  // Safe from any thread.
  virtual void AddBreadcrumb(const std::string& breadcrumb) = 0;
  virtual void LogWarning(const std::string& errorType, const std::string& message) = 0;
  virtual void LogError(const std::string& errorType, const std::string& message) = 0;
  virtual void LogError(std::exception_ptr exception, const std::string& message) = 0;
};
