#pragma once
// The outbound-queue contracts shared by the analytics and error-reporting clients: an
// item is produced into a queue and later handed to a consumer, which answers whether it
// was delivered. Every operation that waits returns a routine (null when there is
// nothing to wait for); a routine's last value is its result.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace Zintu::Services::TrackingCore {

class IConsumer {
 public:
  virtual ~IConsumer() = default;
  // A routine whose last value is a bool: true when the item was delivered.
  virtual engine::RoutinePtr Consume(const std::string& product) = 0;
};

class IProducerStrategy {
 public:
  virtual ~IProducerStrategy() = default;
  virtual engine::RoutinePtr Produce(const std::string& input) = 0;
  // One delivery attempt for the oldest free item.
  virtual engine::RoutinePtr Consume(IConsumer& consumer) = 0;
  // A delivery pass over the items free when it begins.
  virtual engine::RoutinePtr Map(IConsumer& consumer) = 0;
  virtual std::int32_t AvailableCount() = 0;
  virtual void Close() = 0;
};

}  // namespace Zintu::Services::TrackingCore

namespace Zintu::Services::TrackingCore::Networking {

class ISender {
 public:
  virtual ~ISender() = default;
  // A routine whose last value is the HTTP status as an int (0 when no answer came).
  virtual engine::RoutinePtr Post(const std::string& endpoint, std::vector<std::uint8_t> body,
                                  const std::map<std::string, std::string>* headers) = 0;
};

}  // namespace Zintu::Services::TrackingCore::Networking
