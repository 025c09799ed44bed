#pragma once
// A count kept until the queue changes; -1 means unknown.
#include <cstdint>

namespace Zintu::Services::TrackingCore {

class CachedCounter {
 public:
  std::int32_t Count() const { return count; }
  bool CountAvailable() const { return count >= 0; }
  void Set(std::int32_t value) { count = value; }
  void Clear() { count = -1; }

 private:
  std::int32_t count = -1;
};

}  // namespace Zintu::Services::TrackingCore
