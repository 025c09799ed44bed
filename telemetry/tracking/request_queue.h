#pragma once
// The analytics queue: "requestQueueData/trackingRequests.sql" under the given folder, a
// persistent queue behind a sequential wrapper, capped at 500 free events (a further one
// is dropped with a warning and the send pass still follows).
#include <memory>
#include <string>

#include "telemetry/tracking_core/producer_strategy.h"
#include "telemetry/tracking_core/sequential_producer.h"

namespace Zintu::Services::Tracking {

class RequestQueue final : public TrackingCore::IProducerStrategy {
 public:
  static constexpr const char* PERSISTENT_DATA_FOLDERNAME = "requestQueueData";
  static constexpr const char* DB_FILE = "trackingRequests.sql";
  static constexpr std::int32_t MaxNumQueuedCalls = 500;
  static constexpr std::int64_t MaxDataSize = 1024;

  // Without a producer the SQLite queue is opened (a damaged file is set aside and the
  // queue starts empty; any other open error reaches the caller).
  explicit RequestQueue(const std::string& path, std::shared_ptr<TrackingCore::IProducerStrategy> producer = nullptr);

  engine::RoutinePtr Produce(const std::string& url) override;
  engine::RoutinePtr Consume(TrackingCore::IConsumer& consumer) override { return _producer->Consume(consumer); }
  engine::RoutinePtr Map(TrackingCore::IConsumer& consumer) override { return _producer->Map(consumer); }
  std::int32_t AvailableCount() override { return _producer->AvailableCount(); }
  void Close() override { _producer->Close(); }

  const std::string& DatabasePath() const { return databasePath_; }

 private:
  std::shared_ptr<TrackingCore::IProducerStrategy> _producer;
  std::string databasePath_;
};

}  // namespace Zintu::Services::Tracking
