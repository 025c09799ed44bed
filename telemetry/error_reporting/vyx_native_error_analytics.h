#pragma once
// The bridge to the native error-reporting plug-in (sdk::EAFacade here). Callers make
// these calls on the main thread only; ErrorAnalytics posts them there when needed.
#include <cstdint>
#include <string>

#include "telemetry/error_reporting/information.h"
#include "telemetry/error_reporting/log_severity.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

class VyxNativeErrorAnalytics {
 public:
  static void InitErrorAnalytics(const std::string& gameId, const std::string& userId, const Information::App& app);
  static void SetBreadcrumbBufferSize(std::int32_t size);
  static void SetVYXDeviceId(const std::string& deviceId);
  static void SetVYXUserId(const std::string& userId);
  static void AddBreadcrumb(const std::string& breadcrumb);
  // The plug-in records these itself on the phone: nothing to do.
  static void NotifyError(const std::string&, const std::string&, const std::string&, const std::string&, bool,
                          LogSeverity) {}
  static void Print(const std::string&) {}
};

}  // namespace Zintu::Services::ErrorAnalytics::Internal
