/*
 * Joins a request queue and a consumer behind the sender interface. Both operations hand back
 * routines that the caller has to start, and both pointers must be set because they are used
 * unchecked.
 */
#pragma once
#include <memory>

#include "telemetry/tracking/tracking_sender.h"
#include "telemetry/tracking_core/producer_strategy.h"

namespace Zintu::Services::Tracking {

// Queues addresses into the request queue and runs delivery passes with the consumer.
class Sender final : public ITrackingSender {
 public:
  Sender(std::shared_ptr<TrackingCore::IProducerStrategy> requestQueue, std::shared_ptr<TrackingCore::IConsumer> consumer)
      : _requestQueue(std::move(requestQueue)), _consumer(std::move(consumer)) {}
  engine::RoutinePtr Queue(const std::string& url) override { return _requestQueue->Produce(url); }
  engine::RoutinePtr ConsumeAll() override {
    // Null means there is nothing to deliver, which spares the consumer a pass over an empty
    // queue.
    if (_requestQueue->AvailableCount() <= 0) return nullptr;
    return _requestQueue->Map(*_consumer);
  }
  TrackingCore::IProducerStrategy& requestQueue() { return *_requestQueue; }

 private:
  std::shared_ptr<TrackingCore::IProducerStrategy> _requestQueue;
  std::shared_ptr<TrackingCore::IConsumer> _consumer;
};

}  // namespace Zintu::Services::Tracking
