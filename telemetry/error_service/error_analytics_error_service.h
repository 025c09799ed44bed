#pragma once
// The game's error service over the error-reporting client. Init starts the client for
// the current environment's game id (50 breadcrumbs, capture on) and installs the two
// hooks: the updater marks whitelisted failures, and every engine error log, with
// "[Ignored]" before their class; the callback sends each captured failure to analytics
// as "err" and shows the error overlay for a fatal one that is not marked.
//
// Install() makes it the process-wide ErrorService::Instance(). The collector's authority
// for a loopback test collector: GAME_ERROR_ANALYTICS_CA_FILE (PEM), trusted besides the
// system's.
#include <memory>

#include "foundation/logging/ierror_service.h"
#include "telemetry/error_reporting/parsed_exception.h"

class ErrorAnalyticsErrorService final : public IErrorService,
                                         public Zintu::Services::ErrorAnalytics::IParsedExceptionUpdater,
                                         public std::enable_shared_from_this<ErrorAnalyticsErrorService> {
 public:
  static constexpr const char* IGNORED = "[Ignored]";
  static constexpr const char* AuthorityVariable = "GAME_ERROR_ANALYTICS_CA_FILE";
  static constexpr std::size_t BreadcrumbCapacity = 50;

  // Puts a new service behind ErrorService::Instance() (the breadcrumbs the console
  // stand-in kept move over) and returns it; an installed one is returned as it is.
  static std::shared_ptr<ErrorAnalyticsErrorService> Install();

  void Init() override;
  void NotifySessionStart() override;
  void UpdateVyxInfo(const std::string& deviceId, const std::string& vyxUserId) override;
  void AddBreadcrumb(const std::string& breadcrumb) override;
  void LogWarning(const std::string& errorType, const std::string& message) override;
  void LogError(const std::string& errorType, const std::string& message) override;
  void LogError(std::exception_ptr exception, const std::string& message) override;
  void UpdateParsedException(Zintu::Services::ErrorAnalytics::ParsedException& parsedException) override;

  static void HandleException(Zintu::Services::ErrorAnalytics::ParsedException& parsedException);
};
