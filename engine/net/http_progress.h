#pragma once
// Byte counts of a running request. The counts only grow while bytes move, which is
// what stall detection needs; totals are 0 while unknown (no body, no Content-Length).
#include <cstdint>

namespace engine {

struct HttpProgress {
  std::uint64_t uploadedBytes = 0;
  std::uint64_t uploadTotalBytes = 0;
  std::uint64_t downloadedBytes = 0;
  std::uint64_t downloadTotalBytes = 0;

  bool operator==(const HttpProgress&) const = default;
};

}  // namespace engine
