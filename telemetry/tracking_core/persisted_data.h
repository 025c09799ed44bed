#pragma once
// One row of the persistent queue, and the row shape of its count query.
#include <cstdint>
#include <string>

namespace Zintu::Services::TrackingCore {

struct PersistedData {
  std::int32_t Id = 0;
  std::string Data;
  std::string ModificationToken;
  bool IsConsumed = false;
};

struct PersistedDataIdCount {
  std::int32_t IdCount = 0;
};

}  // namespace Zintu::Services::TrackingCore
