#pragma once
// Stores reports in the persistent queue and posts them to the error collector, one POST
// per report with the game id in "X-VYX-ID". A report leaves the queue once the collector
// answered, unless the status is 500 to 598, or there was no answer at all (status 0):
// those stay for a later pass.
//
// At most 20 reports wait: the first report that meets a full queue is replaced by one
// warning report (announcing the loss), the following ones are dropped, and so is every
// report that meets a full queue within 60 seconds of the last drop. The congestion state
// is locked, since reports may be stored from any thread.
//
// The collector's base address is GAME_ERROR_ANALYTICS_HOST (environment, else the build
// definition), always https.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "telemetry/error_reporting/reporter.h"
#include "telemetry/tracking_core/producer_strategy.h"
#include "telemetry/tracking_core/sequential_producer.h"

#ifndef GAME_ERROR_ANALYTICS_HOST
#define GAME_ERROR_ANALYTICS_HOST "errors.gemrush.invalid"
#endif

namespace Zintu::Services::ErrorAnalytics::Internal {

class EALoomWebRequestReporter final : public IReporter, public TrackingCore::IConsumer {
 public:
  static constexpr const char* FullClassName = "Zintu.Services.ErrorAnalytics.Internal.EALoomWebRequestReporter";
  static constexpr const char* HostVariable = "GAME_ERROR_ANALYTICS_HOST";
  static constexpr const char* ErrorPath = "/api/error";
  static constexpr const char* StartPath = "/api/start";
  static constexpr std::int32_t MaxNumQueuedCalls = 20;
  static constexpr const char* CongestionMessage = "EA Queue has hit limit and starts dropping error reports";

  // "https://<host>" from the environment or the build; SetHost replaces it (tests).
  static std::string Host();
  static void SetHost(std::string baseAddress);
  static std::string ErrorApi() { return Host() + ErrorPath; }
  static std::string StartApi() { return Host() + StartPath; }

  EALoomWebRequestReporter(std::shared_ptr<TrackingCore::Networking::ISender> network,
                           std::shared_ptr<TrackingCore::IProducerStrategy> queue,
                           double congestedQueueWarningTimeout = 60);

  engine::RoutinePtr ReportStart(const std::string& payload, const Information::Vyx& vyx,
                                 const Information::App& app, const std::optional<std::string>& userId) override;
  engine::RoutinePtr ReportError(const std::string& payload, const Information::Vyx& vyx,
                                 const Information::App& app, const std::optional<std::string>& userId) override;
  engine::RoutinePtr DeliverReportsInBackground() override;
  engine::RoutinePtr Consume(const std::string& product) override;

  // Whether a status keeps the report for a later pass.
  static bool KeepsReport(int status) { return status == 0 || (status >= 500 && status <= 598); }

  std::string GameId;

 private:
  engine::RoutinePtr Store(const std::string& endpoint, const std::string& payload, const Information::Vyx& vyx,
                           const Information::App& app, const std::optional<std::string>& userId);

  std::shared_ptr<TrackingCore::Networking::ISender> _network;
  std::shared_ptr<TrackingCore::SequentialProducer> _producer;
  double _congestedQueueWarningTimeout;
  std::mutex congestionLock_;
  long long _lastDroppedReportsEpochTime = 0;
  bool _queueCongestedAtLastReport = false;
};

}  // namespace Zintu::Services::ErrorAnalytics::Internal
