#pragma once
// The error service before a reporter exists: keeps the latest breadcrumbs and writes
// warnings, errors and exceptions to the engine console, as the reporter itself does
// before it is initialised.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/logging/ierror_service.h"

class ConsoleErrorService final : public IErrorService {
 public:
  // The reporter's own default ring size.
  static constexpr std::size_t BreadcrumbCapacity = 50;

  void Init() override {}
  void NotifySessionStart() override {}
  void UpdateVyxInfo(const std::string& deviceId, const std::string& vyxUserId) override;
  void AddBreadcrumb(const std::string& breadcrumb) override;
  void LogWarning(const std::string& errorType, const std::string& message) override;
  void LogError(const std::string& errorType, const std::string& message) override;
  void LogError(std::exception_ptr exception, const std::string& message) override;

  // Oldest first.
  std::vector<std::string> Breadcrumbs() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> breadcrumbs_;
};
