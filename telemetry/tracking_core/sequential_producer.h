#pragma once
// Lets one delivery pass run at a time: a Map called while a pass runs waits for it and
// then runs a pass of its own over whatever is left. The other operations pass through.
#include <memory>

#include "telemetry/tracking_core/producer_strategy.h"

namespace Zintu::Services::TrackingCore {

class SequentialProducer final : public IProducerStrategy {
 public:
  explicit SequentialProducer(std::shared_ptr<IProducerStrategy> producer);
  ~SequentialProducer() override { *alive_ = false; }

  engine::RoutinePtr Produce(const std::string& input) override { return _producer->Produce(input); }
  engine::RoutinePtr Consume(IConsumer& consumer) override { return _producer->Consume(consumer); }
  engine::RoutinePtr Map(IConsumer& consumer) override;
  std::int32_t AvailableCount() override { return _producer->AvailableCount(); }
  void Close() override { _producer->Close(); }

  void Reset() { _executing = false; }
  bool IsExecuting() const { return _executing; }
  IProducerStrategy& Inner() { return *_producer; }

 private:
  std::shared_ptr<IProducerStrategy> _producer;
  bool _executing = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Zintu::Services::TrackingCore
