/*
 * Owns the process-wide error reporting client: its identity data, breadcrumbs, registered
 * objects, queue and reporter. Init fills this state once, starts the plug-in and sends a start
 * report. An error then becomes an event, is serialized with a copy of the state, is stored
 * through the reporter and is followed by a delivery pass. Normal reports do this on the main
 * thread; the variant for a dying process stores on the calling thread and leaves delivery to a
 * later pass. Two locks guard the state, and slow work such as serializing a report runs after the
 * main one is released.
 */
#include "telemetry/error_reporting/error_analytics.h"

#include <atomic>
#include <mutex>

#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "engine/net/http_client.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json_stream/json_text_writer.h"
#include "foundation/device/device_id.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/threading/loom3d.h"
#include "foundation/threading/scheduler.h"
#include "foundation/utilities/log.h"
#include "platform_client/records/file_utils.h"
#include "telemetry/error_reporting/breadcrumbs.h"
#include "telemetry/error_reporting/constants.h"
#include "telemetry/error_reporting/ea_loom_web_request_reporter.h"
#include "telemetry/error_reporting/handler.h"
#include "telemetry/error_reporting/log.h"
#include "telemetry/error_reporting/payload.h"
#include "telemetry/error_reporting/stack_text_worker.h"
#include "telemetry/error_reporting/vyx_native_error_analytics.h"
#include "telemetry/tracking_core/loom_web_request_client.h"
#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"

namespace Zintu::Services::ErrorAnalytics {

// Must not be inlined: the 1 passed to Capture counts on this function having a frame of its own.
__attribute__((noinline)) StackCapture::RawStack ErrorAnalytics::CurrentStackTrace() {
  return StackCapture::Capture(1);
}

namespace {
struct ClientState {
  // Atomic, so the entry points can test it without taking the lock.
  std::atomic<bool> initialized{false};
  // Guards everything below that captures on other threads read.
  std::mutex lock;
  // Exists before Init, so early breadcrumbs have somewhere to go.
  std::shared_ptr<Breadcrumbs> breadcrumbs = std::make_shared<Breadcrumbs>(50);
  std::shared_ptr<Internal::IReporter> reporter;
  std::shared_ptr<TrackingCore::IProducerStrategy> queue;
  Information::Vyx vyxInfo;
  Information::App appInfo;
  Information::Device deviceInfo;
  Payload::DeviceMap deviceInfoDict = Payload::EmptyDeviceMap();
  std::string customUserId;
  engine::Ref<engine::Component> coroutinesHost;
  std::shared_ptr<engine::HttpClient> http;
  TrackingCore::Networking::RequestTimeouts timeouts;

  // Separate from the lock above because the registered objects are turned into JSON while it is
  // held, which should not block readers of the other state.
  std::mutex objectsToSerializeLock;
  MetaData objectsToSerialize;
};

ClientState& State() {
  static ClientState state;
  return state;
}

bool OnMainThread() { return Loom3D::Threads::OnMainThread(); }

// Plug-in calls happen on the main thread: at once there, else at its next frame.
void OnMain(std::function<void()> call) {
  if (OnMainThread())
    call();
  else
    ThreadSafe::Scheduler::StartOnMainThread(std::move(call));
}

void StartOnHost(engine::RoutinePtr routine) {
  // A reporter may return no routine, which leaves nothing to start.
  if (!routine) return;
  auto host = State().coroutinesHost;
  // The host component may be unset or gone; the shared runner then takes the routine.
  if (host)
    host->StartCoroutine(std::move(routine));
  else
    CoroutineRunner::StartRoutine(std::move(routine));
}

// Stores through the reporter's routine, then runs a delivery pass.
engine::Coroutine StoreThenDeliver(std::shared_ptr<Internal::IReporter> reporter, engine::RoutinePtr store) {
  // The reporter is a by-value parameter, so the coroutine's frame keeps it alive until the pass
  // ends. Without a store routine the pass still runs and can empty rows that wait from before.
  if (store) co_yield store;
  co_yield reporter->DeliverReportsInBackground();
}

std::string MarkerPath(const char* name) {
  // The engine's data folder steps in when the first path is empty; otherwise the marker would
  // land in the root folder.
  std::string folder = Loom3D::Paths::ApplicationDataPath();
  if (folder.empty()) folder = engine::DataFolders::ApplicationDataPath();
  return folder + "/" + name;
}

void PassIdsToPlugin(const std::string& deviceId, const std::optional<std::string>& userId) {
  // The ids are captured by value, since the call may run in a later frame. A missing user id
  // reaches the plug-in as an empty string.
  OnMain([deviceId, userId] {
    Internal::VyxNativeErrorAnalytics::SetVYXDeviceId(deviceId);
    Internal::VyxNativeErrorAnalytics::SetVYXUserId(userId.value_or(std::string()));
  });
}

// Builds the error payload, touches the marker and stores the report through the
// reporter; returns the reporter's store routine (none when nothing is to be done).
engine::RoutinePtr StoreReport(std::shared_ptr<Internal::IReporter>& reporterOut, const std::string& errorType,
                               const std::string& message, const std::string& rawStackTrace,
                               std::vector<ParsingUtility::StackTraceElement> elements, LogSeverity severity,
                               const MetaData* metaData) {
  auto& state = State();
  // Works on a copy, so the objects added below never show up in the caller's metadata.
  MetaData meta = metaData ? *metaData : MetaData{};
  {
    std::lock_guard guard(state.objectsToSerializeLock);
    if (!state.objectsToSerialize.Empty()) {
      // Written now, so that later changes to the registered objects never reach this report.
      try {
        std::string json = "{";
        bool first = true;
        for (const auto& [key, value] : state.objectsToSerialize.Entries()) {
          std::string quoted;
          // Keys are escaped because the text is joined by hand. Entries a=1 and b=2 give
          // {"a":1,"b":2}.
          json_text::AppendEscaped(quoted, key);
          json += (first ? "" : ",") + quoted + ":" + value.ToJson();
          first = false;
        }
        // Set as raw JSON, so the objects are nested in the report and not quoted as one string.
        meta.Set(Internal::Constants::UserMetaDataObjectsKey, MetaValue::Raw(json + "}"));
      } catch (const std::exception& error) {
        // A failing object costs only the objects: their key then carries the error text and the
        // report goes on.
        meta.Set(Internal::Constants::UserMetaDataObjectsKey,
                 std::string("ErrorAnalytics: Failed to serialize user objects: ") + error.what());
      }
    }
  }
  Payload::Event event;
  event.CreatedAt = static_cast<std::int32_t>(engine::Clock::UnixSeconds());
  event.StackTrace = std::move(elements);
  // Has to come before the locked block below: BreadcrumbSnapshot takes the same lock, which is
  // not recursive, and would block forever inside it.
  event.Breadcrumbs = ErrorAnalytics::BreadcrumbSnapshot();
  // The markers are touched before the reporter is looked up, so the last error and fatal times
  // advance even when no report can be stored.
  if (severity == LogSeverity::Fatal) FileUtils::Touch(MarkerPath(ErrorAnalytics::LastFatalMarkerFileName));
  if (severity == LogSeverity::Error) FileUtils::Touch(MarkerPath(ErrorAnalytics::LastErrorMarkerFileName));
  event.ErrorType = errorType;
  event.Message = message;
  event.RawStacktrace = rawStackTrace;
  event.Severity = severity;
  event.MetaData = std::move(meta);
  Information::Vyx vyx;
  {
    // Everything is copied in one go, so the event describes a single state and the serializing
    // below needs no lock.
    std::lock_guard guard(state.lock);
    event.AppInfo = state.appInfo;
    event.DeviceInfo = state.deviceInfoDict;
    event.UserId = state.customUserId;
    vyx = state.vyxInfo;
    reporterOut = state.reporter;
  }
  if (!reporterOut) return nullptr;
  const std::string payload = Payload::SerializeError(vyx, {event});
  return reporterOut->ReportError(payload, vyx, event.AppInfo, event.UserId);
}
}  // namespace

void ErrorAnalytics::Init(const std::string& gameId, std::size_t breadcrumbCapacity, bool enableErrorHandling,
                          engine::Ref<engine::Component> routineHost, bool ignoreFollowupFatals) {
  Init(gameId, Information::AppFromBundle(), engine::DataFolders::TemporaryCachePath(), breadcrumbCapacity,
       enableErrorHandling, std::move(routineHost), ignoreFollowupFatals);
}

void ErrorAnalytics::Init(const std::string& gameId, const Information::App& app, std::size_t breadcrumbCapacity,
                          bool enableErrorHandling, engine::Ref<engine::Component> routineHost,
                          bool ignoreFollowupFatals) {
  Init(gameId, app, engine::DataFolders::TemporaryCachePath(), breadcrumbCapacity, enableErrorHandling,
       std::move(routineHost), ignoreFollowupFatals);
}

void ErrorAnalytics::Init(std::shared_ptr<Internal::IReporter> reporter, const std::string& gameId,
                          engine::Ref<engine::Component> routineHost) {
  {
    std::lock_guard guard(State().lock);
    // Placed before the full Init runs, which then finds a reporter and builds no queue or network
    // client. Once the client is initialized, the given reporter is ignored.
    if (!State().initialized) State().reporter = std::move(reporter);
  }
  Init(gameId, Information::AppFromBundle(), engine::DataFolders::TemporaryCachePath(), 50, false,
       std::move(routineHost), false);
}

void ErrorAnalytics::Init(const std::string& gameId, const Information::App& app,
                          const std::string& temporaryCacheFolder, std::size_t breadcrumbCapacity,
                          bool enableErrorHandling, engine::Ref<engine::Component> routineHost,
                          bool ignoreFollowupFatals) {
  auto& state = State();
  // Comes before the early return, so a repeated Init still clears the fatal mark although it
  // changes nothing else.
  Internal::Handler::ClearHadFatal();
  if (state.initialized) return;
  Loom3D::Init();
  bool madeQueue = false;
  std::string queueName;
  {
    std::lock_guard guard(state.lock);
    state.coroutinesHost = std::move(routineHost);
    // A user id set before Init is kept; only an empty one falls back to the device id.
    if (state.customUserId.empty()) state.customUserId = DeviceId::uniqueIdentifier();
    // The ring keeps what was added before, newest last, within the new capacity.
    auto ring = std::make_shared<Breadcrumbs>(breadcrumbCapacity);
    // With 50 entries held and a new capacity of 20, Add pushes out the 30 oldest.
    for (auto& crumb : state.breadcrumbs->Snapshot()) ring->Add(std::move(crumb));
    state.breadcrumbs = ring;
    state.vyxInfo.GameId = gameId;
#if defined(__ANDROID__)
    state.vyxInfo.System = Information::Vyx::Platform::Android;
#else
    state.vyxInfo.System = Information::Vyx::Platform::Unknown;
#endif
    state.vyxInfo.DeviceId = DeviceId::uniqueIdentifier();
    state.appInfo = app;
    state.deviceInfo = Information::CollectDevice();
    state.deviceInfoDict = Payload::BuildDeviceMap(state.deviceInfo);
    // Skipped when the caller brought a reporter.
    if (!state.reporter) {
      try {
        state.queue = PersistentProducer(temporaryCacheFolder);
        // A client set through SetHttpClient before this point is used as it is.
        if (!state.http) state.http = std::make_shared<engine::HttpClient>();
        auto network = std::make_shared<TrackingCore::Networking::LoomWebRequestClient>(state.http, state.timeouts);
        auto reporter = std::make_shared<Internal::EALoomWebRequestReporter>(network, state.queue, 60);
        reporter->GameId = gameId;
        state.reporter = reporter;
        madeQueue = true;
        queueName = "PersistentSqliteStringProducer";
      } catch (const std::exception& error) {
        // No queue, no reports for this run; the file is left as it is.
        state.queue.reset();
        Utilities::Log::Error(std::string("[EA] error reports are off for this run: ") + error.what());
      }
    }
  }
  // Set only after the locked block, so whoever sees true finds the state filled in. It is set
  // even when the queue could not be opened: breadcrumbs and the plug-in work on, while reports
  // end at the missing reporter.
  state.initialized = true;
  Internal::VyxNativeErrorAnalytics::InitErrorAnalytics(gameId, state.customUserId, app);
  Internal::VyxNativeErrorAnalytics::SetBreadcrumbBufferSize(static_cast<std::int32_t>(breadcrumbCapacity));
  {
    // VyxInfo takes the state lock itself, so this can run only after the block above has released
    // it.
    Information::Vyx vyx = VyxInfo();
    PassIdsToPlugin(vyx.DeviceId, vyx.UserId);
  }
  if (enableErrorHandling) {
    // Error handling is switched on after the state and the plug-in are ready, so the first
    // captured error can already be stored.
    Internal::Handler::Init(ignoreFollowupFatals);
    Log::SetLogToErrorAnalytics(true);
  }
  if (madeQueue) Log::InfoBreadcrumb("initialized with producer:  " + queueName);
  // Needs the initialized flag set above, as NotifyStart returns at once without it.
  NotifyStart();
}

bool ErrorAnalytics::isInitialized() { return State().initialized; }

void ErrorAnalytics::NotifyStart() {
  auto& state = State();
  if (!state.initialized) return;
  if (!OnMainThread()) {
    // Off the main thread the whole call is posted again, so the time and the state are taken when
    // it runs there.
    ThreadSafe::Scheduler::StartOnMainThread([] { NotifyStart(); });
    return;
  }
  Payload::Start start;
  Information::Vyx vyx;
  std::shared_ptr<Internal::IReporter> reporter;
  {
    std::lock_guard guard(state.lock);
    start.CreatedAt = static_cast<std::int32_t>(engine::Clock::UnixSeconds());
    start.DeviceInfo = state.deviceInfoDict;
    start.AppInfo = state.appInfo;
    start.UserId = state.customUserId;
    vyx = state.vyxInfo;
    reporter = state.reporter;
  }
  // The case after a failed queue set-up: the start goes unreported.
  if (!reporter) return;
  try {
    auto store = reporter->ReportStart(Payload::SerializeStart(vyx, start), vyx, start.AppInfo, start.UserId);
    StartOnHost(StoreThenDeliver(reporter, std::move(store)).Share());
  } catch (const std::exception& error) {
    // A failure to serialize or store is logged and kept from the caller, so reporting cannot make
    // the game's start fail.
    Utilities::Log::Warning(std::string("[EA] the start report was not stored: ") + error.what());
  }
}

// May be called before Init. The user id is then kept, while Init sets the device id anew; the
// plug-in gets both from Init, and from here only once the client is initialized.
void ErrorAnalytics::UpdateVyxInfo(const std::string& deviceId, const std::string& userId) {
  auto& state = State();
  {
    std::lock_guard guard(state.lock);
    state.vyxInfo.DeviceId = deviceId;
    state.vyxInfo.UserId = userId;
  }
  if (state.initialized) PassIdsToPlugin(deviceId, userId);
}

// Counts for reports built from now on; rows already stored keep the id they were serialized with.
// The plug-in is not told.
void ErrorAnalytics::UpdateCustomUserId(const std::string& userId) {
  std::lock_guard guard(State().lock);
  State().customUserId = userId;
}

void ErrorAnalytics::AddBreadcrumb(const std::string& text) {
  auto& state = State();
  std::shared_ptr<Breadcrumbs> ring;
  {
    std::lock_guard guard(state.lock);
    // Init replaces the ring, so the pointer is copied under the lock; the copy keeps the ring
    // alive while the text is added outside it.
    ring = state.breadcrumbs;
  }
  ring->Add(text);
  // The ring has the text by now, so breadcrumbs from before Init are carried over by it, but they
  // do not reach the plug-in.
  if (!state.initialized) return;
  // On the main thread without a posted action: breadcrumbs are frequent.
  if (OnMainThread())
    Internal::VyxNativeErrorAnalytics::AddBreadcrumb(text);
  else
    ThreadSafe::Scheduler::StartOnMainThread([text] { Internal::VyxNativeErrorAnalytics::AddBreadcrumb(text); });
}

// The returned id is what UnregisterExceptionFilter needs to remove the filter. An empty predicate
// is refused here, where the caller can see it, and not when an exception is being filtered.
std::uint64_t ErrorAnalytics::RegisterExceptionFilter(Predicate predicate) {
  if (!predicate) throw engine::ArgumentException("Cannot pass in NULL predicate");
  return Internal::Handler::AddFilter(std::move(predicate));
}

void ErrorAnalytics::UnregisterExceptionFilter(std::uint64_t id) { Internal::Handler::RemoveFilter(id); }

void ErrorAnalytics::SetParsedExceptionUpdater(std::shared_ptr<IParsedExceptionUpdater> updater) {
  Internal::Handler::SetParsedExceptionUpdater(std::move(updater));
}

void ErrorAnalytics::SetExceptionCallback(std::function<void(ParsedException&)> callback) {
  Internal::Handler::SetExceptionCallback(std::move(callback));
}

// The value is turned into JSON only when a report is built, and is part of each report until it
// is unregistered.
void ErrorAnalytics::RegisterObjectToSerialize(const std::string& key, MetaValue value) {
  std::lock_guard guard(State().objectsToSerializeLock);
  State().objectsToSerialize.Set(key, std::move(value));
}

void ErrorAnalytics::UnregisterObjectToSerialize(const std::string& key) {
  std::lock_guard guard(State().objectsToSerializeLock);
  State().objectsToSerialize.Remove(key);
}

// Read from the marker file's write time, so it can also tell of an error from an earlier run.
engine::DateTime ErrorAnalytics::LastErrorDateTime() {
  return FileUtils::GetLastWriteUtcTime(MarkerPath(LastErrorMarkerFileName));
}

engine::DateTime ErrorAnalytics::LastFatalDateTime() {
  return FileUtils::GetLastWriteUtcTime(MarkerPath(LastFatalMarkerFileName));
}

void ErrorAnalytics::StoreAndForwardError(const std::string& errorType, const std::string& message,
                                          const std::string& rawStackTrace,
                                          std::vector<ParsingUtility::StackTraceElement> elements,
                                          LogSeverity severity, const MetaData* metaData) {
  if (!State().initialized) return;
  if (!OnMainThread()) {
    // The caller's metadata may be gone when the posted action runs, so it is copied; a null
    // pointer stays null through the empty optional.
    std::optional<MetaData> meta = metaData ? std::optional<MetaData>(*metaData) : std::nullopt;
    ThreadSafe::Scheduler::StartOnMainThread(
        [errorType, message, rawStackTrace, elements = std::move(elements), severity, meta = std::move(meta),
         generation = Internal::Handler::Generation()]() mutable {
          // A generation that changed between posting and running means the handler was reset
          // meanwhile; the report belongs to the earlier client and is dropped.
          if (generation != Internal::Handler::Generation()) return;
          StoreAndForwardError(errorType, message, rawStackTrace, std::move(elements), severity, meta ? &*meta : nullptr);
        });
    return;
  }
  try {
    std::shared_ptr<Internal::IReporter> reporter;
    auto store = StoreReport(reporter, errorType, message, rawStackTrace, std::move(elements), severity, metaData);
    // Tests the reporter and not the store routine: a report dropped for congestion has no
    // routine, yet that is when a delivery pass is most useful.
    if (reporter) StartOnHost(StoreThenDeliver(reporter, std::move(store)).Share());
  } catch (const std::exception& error) {
    Utilities::Log::Warning(std::string("[EA] a report was not stored: ") + error.what());
  }
}

// For a process that is about to end: no later frame can be counted on, so nothing is posted to
// the main thread and the store routine is run to its end here. No delivery pass is started; with
// the persistent queue the row waits for a later one.
void ErrorAnalytics::StoreErrorNow(const std::string& errorType, const std::string& message,
                                   const std::string& rawStackTrace,
                                   std::vector<ParsingUtility::StackTraceElement> elements, LogSeverity severity,
                                   const MetaData* metaData) {
  if (!State().initialized) return;
  try {
    std::shared_ptr<Internal::IReporter> reporter;
    auto store = StoreReport(reporter, errorType, message, rawStackTrace, std::move(elements), severity, metaData);
    if (store) engine::RunToEnd(store);
  } catch (...) {
    // The process is ending: nothing more can be done for this report.
  }
}

std::shared_ptr<TrackingCore::IProducerStrategy> ErrorAnalytics::PersistentProducer(const std::string& folder) {
  // An empty folder gives the bare DataPath, relative to the working directory; "/cache" gives
  // "/cache/" followed by DataPath.
  const std::string directory = folder.empty() ? std::string(DataPath) : folder + "/" + DataPath;
  // Creates the directory first, so that the database file has a place to be opened in.
  engine::CreateDirectory(directory);
  return std::make_shared<TrackingCore::PersistentSqliteStringProducer>(directory + "/" + DatabaseFileName, MaxDataSize);
}

// Matters only before Init builds the network client, which takes the pointer held at that time.
void ErrorAnalytics::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
  std::lock_guard guard(State().lock);
  State().http = std::move(client);
}

// Like the HTTP client, these are handed over when Init builds the network client; a later change
// does not reach it from here.
void ErrorAnalytics::SetRequestTimeouts(TrackingCore::Networking::RequestTimeouts timeouts) {
  std::lock_guard guard(State().lock);
  State().timeouts = timeouts;
}

// Returns a copy, so the caller can read it without the lock.
const Information::Vyx ErrorAnalytics::VyxInfo() {
  std::lock_guard guard(State().lock);
  return State().vyxInfo;
}

const Information::Device& ErrorAnalytics::DeviceInfo() { return State().deviceInfo; }

std::vector<std::string> ErrorAnalytics::BreadcrumbSnapshot() {
  std::shared_ptr<Breadcrumbs> ring;
  {
    std::lock_guard guard(State().lock);
    ring = State().breadcrumbs;
  }
  // The state lock is released by now; the ring guards itself with its own.
  return ring->Snapshot();
}

// The state keeps ownership. The pointer is null before Init or after a failed queue set-up, and
// ResetForTests drops the state's hold on the reporter.
Internal::IReporter* ErrorAnalytics::Reporter() {
  std::lock_guard guard(State().lock);
  return State().reporter.get();
}

void ErrorAnalytics::ResetForTests() {
  // What was captured before is read and dropped, not stored by the next client.
  StackTextWorker::WaitIdle();
  // Reset before the state is cleared, so that captures stop feeding a client that is being taken
  // apart.
  Internal::Handler::ResetForTests();
  Log::SetLogToErrorAnalytics(false);
  auto& state = State();
  std::lock_guard guard(state.lock);
  // Closed explicitly, because a routine or a reporter still held elsewhere can keep the queue
  // object alive after the reset below.
  if (state.queue) state.queue->Close();
  state.initialized = false;
  state.breadcrumbs = std::make_shared<Breadcrumbs>(50);
  state.reporter.reset();
  state.queue.reset();
  state.vyxInfo = {};
  state.appInfo = {};
  state.deviceInfo = {};
  state.deviceInfoDict = Payload::EmptyDeviceMap();
  state.customUserId.clear();
  state.coroutinesHost = {};
  state.http.reset();
  state.timeouts = {};
  // Taken while the state lock is held. StoreReport takes the two one after the other and never
  // nested, so the order here cannot deadlock with it.
  std::lock_guard objects(state.objectsToSerializeLock);
  state.objectsToSerialize = {};
}

}  // namespace Zintu::Services::ErrorAnalytics
