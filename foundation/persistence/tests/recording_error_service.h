/*
 * Test double for the error service: breadcrumb, warning and error calls each append their name
 * and arguments to `calls` in call order, so a test can check count, order and wording, while the
 * setup calls leave no entry.
 */
#pragma once
// Records what reaches the error service, one text per call.
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "foundation/logging/ierror_service.h"

struct RecordingErrorService : IErrorService {
  std::vector<std::string> calls;
  void Init() override {}
  void NotifySessionStart() override {}
  void UpdateVyxInfo(const std::string&, const std::string&) override {}
  void AddBreadcrumb(const std::string& text) override { calls.push_back("AddBreadcrumb(" + text + ")"); }
  void LogWarning(const std::string& type, const std::string& message) override {
    calls.push_back("LogWarning(" + type + "," + message + ")");
  }
  void LogError(const std::string& type, const std::string& message) override {
    calls.push_back("LogError(" + type + "," + message + ")");
  }
  // Recorded as "LogException" to tell it from the text overload; the entry holds the exception's
  // type name, not its own message.
  void LogError(std::exception_ptr e, const std::string& message) override {
    calls.push_back("LogException(" + engine::ExceptionTypeName(e) + "," + message + ")");
  }
};
