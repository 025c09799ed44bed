#pragma once
// A routine: stepped by MoveNext (false once it has ended); Current is the value of
// its latest step. Futures, routine chains and custom waits are routines.
#include "engine/core/value.h"

namespace engine {

class Routine {
 public:
  virtual ~Routine() = default;
  virtual bool MoveNext() = 0;
  virtual const Value& Current() const = 0;
  virtual void Reset();  // not supported unless a routine says otherwise
};

using RoutinePtr = std::shared_ptr<Routine>;

// Steps a routine, and each routine it yields, to the end at once, without frames: for
// loading and tools that run outside the frame loop.
void RunToEnd(const RoutinePtr& routine);

}  // namespace engine
