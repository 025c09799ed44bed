#pragma once
// Delivers one queued address: delivered exactly when the collector answered with a
// status of 200 or more (any such status, errors included: a poison event never blocks
// the queue); no answer (status 0) keeps it queued.
#include <memory>

#include "telemetry/tracking/tracking_loom_web_request_reporter.h"
#include "telemetry/tracking_core/producer_strategy.h"

namespace Zintu::Services::Tracking {

class TrackingConsumer final : public TrackingCore::IConsumer {
 public:
  explicit TrackingConsumer(std::shared_ptr<TrackingLoomWebRequestReporter> networking)
      : _networking(std::move(networking)) {}
  engine::RoutinePtr Consume(const std::string& url) override;

 private:
  std::shared_ptr<TrackingLoomWebRequestReporter> _networking;
};

}  // namespace Zintu::Services::Tracking
