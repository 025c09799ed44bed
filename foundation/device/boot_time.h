#pragma once
#include <cstdint>

class BootTime {
 public:
  // Milliseconds since boot; 0 (with an error line) when the platform cannot tell.
  static std::int64_t GetBootTime();
};
