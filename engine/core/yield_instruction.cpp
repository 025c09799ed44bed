#include "engine/core/yield_instruction.h"

#include "engine/core/time.h"

namespace engine {

bool WaitForSecondsRealtime::keepWaiting() {
  const double now = Time::realtimeSinceStartupAsDouble();
  if (until_ < 0) until_ = now + seconds_;
  if (now < until_) return true;
  until_ = -1;  // ready to be waited on again
  return false;
}

}  // namespace engine
