/*
 * Connects the game's error service interface to the static error-reporting client. Install makes
 * the service reachable and Init starts the client with its hooks; after that, the logging calls
 * are plain forwards. Captured failures come back through the hooks, where UpdateParsedException
 * puts its verdict into the class name and HandleException reads it from there. That prefix is the
 * one thing the two hooks share, so the updater has to run first.
 */
#include "telemetry/error_service/error_analytics_error_service.h"

#include <cstdlib>

#include "engine/net/http_client.h"
#include "foundation/logging/console_error_service.h"
#include "foundation/logging/error_service.h"
#include "foundation/utilities/log.h"
#include "shell/environment/vyx_environment.h"
#include "shell/error_overlay/error_overlay.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_reporting/log.h"
#include "telemetry/error_service/error_whitelist.h"
#include "telemetry/tracking/tracking.h"

namespace EA = Zintu::Services::ErrorAnalytics;

namespace {
// The severity is not carried over, so callers that need it must read the original.
VXParsedException Copy(const EA::ParsedException& parsed) {
  return VXParsedException{parsed.errorClass, parsed.errorMessage, parsed.stackTrace};
}
}  // namespace

std::shared_ptr<ErrorAnalyticsErrorService> ErrorAnalyticsErrorService::Install() {
  auto current = ErrorService::Instance();
  if (auto installed = std::dynamic_pointer_cast<ErrorAnalyticsErrorService>(current)) return installed;
  // What the stand-in kept until now goes into the reporter's ring.
  if (auto console = std::dynamic_pointer_cast<ConsoleErrorService>(current))
    for (const auto& crumb : console->Breadcrumbs()) EA::ErrorAnalytics::AddBreadcrumb(crumb);
  // Has to be owned by a shared_ptr, because Init calls shared_from_this(), which throws on an
  // object without such an owner.
  auto service = std::make_shared<ErrorAnalyticsErrorService>();
  ErrorService::SetInstance(service);
  return service;
}

void ErrorAnalyticsErrorService::Init() {
  // A null or empty variable leaves the client's usual connection in place. The HTTP client is
  // replaced before Init and not once reporting is running.
  if (const char* authority = std::getenv(AuthorityVariable); authority && *authority && !EA::ErrorAnalytics::isInitialized()) {
    auto client = std::make_shared<engine::HttpClient>();
    try {
      // If this throws, SetHttpClient is skipped and reporting still starts below, without the
      // extra authority.
      client->AddTrustedCertificatesFile(authority);
      EA::ErrorAnalytics::SetHttpClient(client);
    } catch (const std::exception& error) {
      Utilities::Log::Warning(std::string("[EA] the collector authority could not be read: ") + error.what());
    }
  }
  EA::ErrorAnalytics::Init(VyxEnvironment::CurrentId(), BreadcrumbCapacity, true, {}, false);
  EA::ErrorAnalytics::SetExceptionCallback(&ErrorAnalyticsErrorService::HandleException);
  EA::ErrorAnalytics::SetParsedExceptionUpdater(shared_from_this());
  AddBreadcrumb("Setup ErrorAnalytics");
}

void ErrorAnalyticsErrorService::NotifySessionStart() { EA::ErrorAnalytics::NotifyStart(); }

void ErrorAnalyticsErrorService::UpdateVyxInfo(const std::string& deviceId, const std::string& vyxUserId) {
  EA::ErrorAnalytics::UpdateVyxInfo(deviceId, vyxUserId);
}

void ErrorAnalyticsErrorService::AddBreadcrumb(const std::string& breadcrumb) {
  EA::ErrorAnalytics::AddBreadcrumb(breadcrumb);
}

void ErrorAnalyticsErrorService::LogWarning(const std::string& errorType, const std::string& message) {
  EA::Log::Warning(errorType, message);
}

void ErrorAnalyticsErrorService::LogError(const std::string& errorType, const std::string& message) {
  EA::Log::Error(errorType, message);
}

void ErrorAnalyticsErrorService::LogError(std::exception_ptr exception, const std::string& message) {
  EA::Log::Error(exception, message);
}

void ErrorAnalyticsErrorService::UpdateParsedException(EA::ParsedException& parsedException) {
  // Severity Error is marked whatever the whitelist says: "Game.Broken" becomes
  // "[Ignored]Game.Broken". Fatal failures and warnings are marked only when the whitelist names
  // them.
  if (ErrorWhitelistHelper::IsErrorWhitelisted(Copy(parsedException)) || parsedException.severity == EA::LogSeverity::Error)
    parsedException.errorClass = IGNORED + parsedException.errorClass;
}

void ErrorAnalyticsErrorService::HandleException(EA::ParsedException& parsedException) {
  namespace T = Zintu::Services::Tracking;
  VXParsedException copy = Copy(parsedException);
  // Looks for the mark instead of asking the whitelist again, so this is also true for engine
  // errors that are not on the list.
  const bool whitelisted = copy.errorClass.find(IGNORED) != std::string::npos;
  // Before the analytics client runs (the launcher starts it after the error service)
  // there is nowhere to send the event.
  if (T::Tracking::IsInitialized() && !T::Tracking::IsDisabled()) {
    T::ParameterMap data;
    data.Set("is_whitelisted", T::TrackingValue(whitelisted));
    // With an empty message the text begins with the separator, "; ", followed by the stack.
    data.Set("error_desc", T::TrackingValue(copy.errorMessage + "; " + copy.stackTrace));
    data.Set("error_type", T::TrackingValue(copy.errorClass));
    try {
      T::Tracking::Track("err", std::move(data));
    } catch (const std::exception& error) {
      // An event the queue cannot take must not keep a fatal failure off the screen.
      Utilities::Log::Warning(std::string("[EA] the err event was not tracked: ") + error.what());
    }
  }
  // Comes after the tracking, whose standard exceptions are caught above, so a fatal failure is
  // shown whether or not its event was taken.
  if (!whitelisted && parsedException.severity == EA::LogSeverity::Fatal) ErrorOverlay::ShowException(copy);
}
