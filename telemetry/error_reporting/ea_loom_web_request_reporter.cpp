/*
 * Turns serialized reports into queue rows and queue rows into posts. Storing runs under the
 * congestion lock and decides whether the report, a warning in its place or nothing is queued. A
 * delivery pass later hands the rows back to Consume, whose routine yields true when a row may
 * leave the queue and false when it stays. The collector's address is resolved when a report is
 * stored and travels inside the row.
 */
#include "telemetry/error_reporting/ea_loom_web_request_reporter.h"

#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "foundation/utilities/log.h"
#include "telemetry/error_reporting/payload.h"
#include "telemetry/error_reporting/report.h"
#include "telemetry/tracking_core/loom_web_request_client.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

namespace {
struct HostSetting {
  std::mutex lock;
  std::optional<std::string> baseAddress;
};
// Built at the first call, so the setting is ready whichever thread or static initializer asks
// first.
HostSetting& TheHost() {
  static HostSetting host;
  return host;
}

// Always https: a plain "http://" given in the setting is taken as its host.
std::string HttpsBase(std::string host) {
  for (const char* scheme : {"https://", "http://"})
    if (host.rfind(scheme, 0) == 0) host = host.substr(std::char_traits<char>::length(scheme));
  while (!host.empty() && host.back() == '/') host.pop_back();
  return "https://" + host;
}
}  // namespace

// An address from SetHost wins, then a non-empty environment variable, then the build definition.
// The variable is read again at each call while no address is set.
std::string EALoomWebRequestReporter::Host() {
  auto& setting = TheHost();
  std::lock_guard guard(setting.lock);
  if (setting.baseAddress) return *setting.baseAddress;
  const char* host = std::getenv(HostVariable);
  return HttpsBase(host && *host ? std::string(host) : std::string(GAME_ERROR_ANALYTICS_HOST));
}

// An empty address removes the override and brings back the environment or build value.
void EALoomWebRequestReporter::SetHost(std::string baseAddress) {
  auto& setting = TheHost();
  std::lock_guard guard(setting.lock);
  if (baseAddress.empty())
    setting.baseAddress.reset();
  else
    setting.baseAddress = HttpsBase(std::move(baseAddress));
}

EALoomWebRequestReporter::EALoomWebRequestReporter(std::shared_ptr<TrackingCore::Networking::ISender> network,
                                                   std::shared_ptr<TrackingCore::IProducerStrategy> queue,
                                                   double congestedQueueWarningTimeout)
    : _network(std::move(network)),
      _producer(std::make_shared<TrackingCore::SequentialProducer>(std::move(queue))),
      _congestedQueueWarningTimeout(congestedQueueWarningTimeout) {}

engine::RoutinePtr EALoomWebRequestReporter::ReportStart(const std::string& payload, const Information::Vyx& vyx,
                                                         const Information::App& app,
                                                         const std::optional<std::string>& userId) {
  return Store(StartApi(), payload, vyx, app, userId);
}

engine::RoutinePtr EALoomWebRequestReporter::ReportError(const std::string& payload, const Information::Vyx& vyx,
                                                         const Information::App& app,
                                                         const std::optional<std::string>& userId) {
  return Store(ErrorApi(), payload, vyx, app, userId);
}

engine::RoutinePtr EALoomWebRequestReporter::Store(const std::string& endpoint, const std::string& payload,
                                                   const Information::Vyx& vyx, const Information::App& app,
                                                   const std::optional<std::string>& userId) {
  // Held until the row is handed to the producer, so two threads cannot both count 19 rows and
  // both add one.
  std::lock_guard guard(congestionLock_);
  std::string stored = payload;
  if (_producer->AvailableCount() >= MaxNumQueuedCalls) {
    const long long now = engine::Clock::UnixSeconds();
    // With a last drop at 1000 and a timeout of 60, a report at 1060 still counts as recent and
    // one at 1061 does not. Each report that meets a full queue renews the time, so the window
    // moves along with a steady stream.
    const bool recentDrop = _lastDroppedReportsEpochTime + static_cast<long long>(_congestedQueueWarningTimeout) >= now;
    _lastDroppedReportsEpochTime = now;
    if (_queueCongestedAtLastReport || recentDrop) {
      _queueCongestedAtLastReport = true;
      // No routine means nothing was stored; StoreThenDeliver accepts that and still runs a
      // delivery pass.
      return nullptr;
    }
    _queueCongestedAtLastReport = true;
    Payload::Event warning;
    warning.AppInfo = app;
    warning.CreatedAt = static_cast<std::int32_t>(now);
    warning.Severity = LogSeverity::Warning;
    warning.ErrorType = FullClassName;
    warning.Message = CongestionMessage;
    warning.DeviceInfo = Payload::EmptyDeviceMap();
    warning.MetaData = MetaData{};
    warning.UserId = userId;
    stored = Payload::SerializeError(vyx, {warning});
  } else {
    // Only the flag is cleared. The drop time stays, so a queue that fills again within the
    // timeout drops without another warning.
    _queueCongestedAtLastReport = false;
  }
  return _producer->Produce(Report{endpoint, std::move(stored)}.ToJson());
}

// The pass works on this object by reference, so the reporter must outlive the routine;
// StoreThenDeliver holds a shared pointer to it meanwhile.
engine::RoutinePtr EALoomWebRequestReporter::DeliverReportsInBackground() { return _producer->Map(*this); }

engine::RoutinePtr EALoomWebRequestReporter::Consume(const std::string& product) {
  std::optional<Report> report = Report::FromJson(product);
  if (!report) {
    // A row that is no report can never be delivered: it leaves the queue.
    Utilities::Log::Warning("[EA] dropped an unreadable stored report");
    return []() -> engine::Coroutine { co_yield true; }().Share();
  }
  const std::map<std::string, std::string> headers{{TrackingCore::Networking::LoomWebRequestClient::HEADER_VYX_ID, GameId}};
  engine::RoutinePtr post =
      _network->Post(report->Endpoint, std::vector<std::uint8_t>(report->Payload.begin(), report->Payload.end()), &headers);
  // The routine is a parameter and not a capture: parameters are moved into the coroutine's frame,
  // while captures would die with the temporary lambda before the first resume.
  return [](engine::RoutinePtr post) -> engine::Coroutine {
    if (post) co_yield post;
    const int* status = post ? post->Current().As<int>() : nullptr;
    // A missing post or a result that is no int counts as status 0 and keeps the row. A 404 yields
    // true and the row goes; a 503 yields false and it stays.
    co_yield !KeepsReport(status ? *status : 0);
  }(std::move(post))
                                         .Share();
}

}  // namespace Zintu::Services::ErrorAnalytics::Internal
