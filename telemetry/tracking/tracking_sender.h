#pragma once
#include <string>

#include "engine/core/routine.h"

namespace Zintu::Services::Tracking {

class ITrackingSender {
 public:
  virtual ~ITrackingSender() = default;
  // Stores the address (null when nothing is left to wait for).
  virtual engine::RoutinePtr Queue(const std::string& url) = 0;
  // A delivery pass over what is queued.
  virtual engine::RoutinePtr ConsumeAll() = 0;
};

}  // namespace Zintu::Services::Tracking
