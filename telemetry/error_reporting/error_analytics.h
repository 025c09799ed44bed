#pragma once
// The error-reporting client: one per process, all static. The game's error service
// initialises it; from then on error and exception entries of the engine log (from any
// thread) and exceptions that end the process become reports with device, app and
// backend facts and the latest breadcrumbs, queued in
// "<temporary cache>/ea_cache_loom/errorDb.sql" and posted to the collector (see
// EALoomWebRequestReporter). Every initialisation and session start sends a start report.
//
// Threads: breadcrumbs, captures and reports may come from any thread. A capture or
// report made off the main thread is posted to the main thread and stored there, and the
// plug-in calls are made there too; only the terminate path stores on the dying thread.
// A failure raised while a capture is handled on a thread is not captured again.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/date_time.h"
#include "telemetry/error_reporting/information.h"
#include "telemetry/error_reporting/log_severity.h"
#include "telemetry/error_reporting/meta_data.h"
#include "telemetry/error_reporting/parsed_exception.h"
#include "telemetry/error_reporting/reporter.h"
#include "telemetry/error_reporting/stack_capture.h"
#include "telemetry/error_reporting/stack_trace_element.h"
#include "telemetry/tracking_core/producer_strategy.h"
#include "telemetry/tracking_core/request_timeouts.h"

namespace engine {
class HttpClient;
}

namespace Zintu::Services::ErrorAnalytics {

class ErrorAnalytics {
 public:
  static constexpr const char* DataPath = "ea_cache_loom";
  static constexpr const char* DatabaseFileName = "errorDb.sql";
  static constexpr std::int64_t MaxDataSize = 1024;
  static constexpr const char* LastErrorMarkerFileName = ".last_error_marker";
  static constexpr const char* LastFatalMarkerFileName = ".last_fatal_marker";

  // The game's form: app facts from Bundle, the engine's temporary cache folder.
  static void Init(const std::string& gameId, std::size_t breadcrumbCapacity, bool enableErrorHandling,
                   engine::Ref<engine::Component> routineHost, bool ignoreFollowupFatals);
  static void Init(const std::string& gameId, const Information::App& app, std::size_t breadcrumbCapacity,
                   bool enableErrorHandling, engine::Ref<engine::Component> routineHost, bool ignoreFollowupFatals);
  static void Init(const std::string& gameId, const Information::App& app, const std::string& temporaryCacheFolder,
                   std::size_t breadcrumbCapacity, bool enableErrorHandling, engine::Ref<engine::Component> routineHost,
                   bool ignoreFollowupFatals);
  // Installs the given reporter: capacity 50, no error handling, follow-up fatals kept.
  static void Init(std::shared_ptr<Internal::IReporter> reporter, const std::string& gameId,
                   engine::Ref<engine::Component> routineHost);

  static bool isInitialized();
  static void NotifyStart();
  static void UpdateVyxInfo(const std::string& deviceId, const std::string& userId);
  static void UpdateCustomUserId(const std::string& userId);
  static void AddBreadcrumb(const std::string& text);

  using Predicate = std::function<bool(const ParsedException&)>;
  // A filter's id (the predicate's identity); none fails "Cannot pass in NULL predicate".
  static std::uint64_t RegisterExceptionFilter(Predicate predicate);
  static void UnregisterExceptionFilter(std::uint64_t id);
  static void SetParsedExceptionUpdater(std::shared_ptr<IParsedExceptionUpdater> updater);
  static void SetExceptionCallback(std::function<void(ParsedException&)> callback);

  static void RegisterObjectToSerialize(const std::string& key, MetaValue value);
  static void UnregisterObjectToSerialize(const std::string& key);

  static engine::DateTime LastErrorDateTime();
  static engine::DateTime LastFatalDateTime();

  static void StoreAndForwardError(const std::string& errorType, const std::string& message,
                                   const std::string& rawStackTrace,
                                   std::vector<ParsingUtility::StackTraceElement> elements, LogSeverity severity,
                                   const MetaData* metaData);
  static std::shared_ptr<TrackingCore::IProducerStrategy> PersistentProducer(const std::string& folder);

  // The current thread's stack from the caller on, as return addresses: cheap on any
  // thread. Its text (StackCapture::Text, environment form) is read on the stack-text
  // thread.
  static StackCapture::RawStack CurrentStackTrace();

  // Set before Init: the HTTP client the reports go through (else a new one) and the
  // request time-outs.
  static void SetHttpClient(std::shared_ptr<engine::HttpClient> client);
  static void SetRequestTimeouts(TrackingCore::Networking::RequestTimeouts timeouts);

  // What the handler calls: stores the report on this thread at once, starting no
  // routine (the dying thread's path).
  static void StoreErrorNow(const std::string& errorType, const std::string& message, const std::string& rawStackTrace,
                            std::vector<ParsingUtility::StackTraceElement> elements, LogSeverity severity,
                            const MetaData* metaData);

  static const Information::Vyx VyxInfo();
  static const Information::Device& DeviceInfo();
  static std::vector<std::string> BreadcrumbSnapshot();
  static Internal::IReporter* Reporter();

  // Back to before Init (tests): stops capturing and closes the queue.
  static void ResetForTests();
};

}  // namespace Zintu::Services::ErrorAnalytics
