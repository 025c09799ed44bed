#pragma once
// Experience to level progress; the economy fills it from "Settings/OverridenExperienceCalculation".
#include <cstdint>

#include "engine/runtime/type_name.h"

class IExperienceCalculator {
 public:
  virtual ~IExperienceCalculator() = default;
  virtual void Initialize() = 0;
  // (experience - needed for the current level) / max(1, needed for the next - for the current),
  // a negative numerator taken as 0.
  virtual float CalculateLevelProgressPercentage(std::int64_t experience) const = 0;
};

GAME_TYPE_NAME(IExperienceCalculator, "IExperienceCalculator")
