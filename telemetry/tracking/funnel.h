#pragma once
#include <cstdint>
#include <string>

namespace Zintu::Services::Tracking {

// The "funnel" call: a step number and its description.
class Funnel {
 public:
  static void Step(std::uint32_t stepNumber, const std::string& stepDescription);
};

}  // namespace Zintu::Services::Tracking
