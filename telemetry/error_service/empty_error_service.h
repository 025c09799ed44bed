/*
 * Each override has an empty body, so code written against IErrorService can call it in any order,
 * even before Init, without starting the reporter or keeping a breadcrumb.
 */
#pragma once
// An error service that does nothing at all.
#include "foundation/logging/ierror_service.h"

class EmptyErrorService final : public IErrorService {
 public:
  void Init() override {}
  void NotifySessionStart() override {}
  void UpdateVyxInfo(const std::string&, const std::string&) override {}
  void AddBreadcrumb(const std::string&) override {}
  void LogWarning(const std::string&, const std::string&) override {}
  void LogError(const std::string&, const std::string&) override {}
  void LogError(std::exception_ptr, const std::string&) override {}
};
