#pragma once
// A routine whose Current can also be read as a T. Routine is a virtual base so that
// futures and chain operations can be both routines of the library and typed views.
#include <memory>

#include "engine/core/routine.h"

template <class T>
class TypedRoutine : public virtual engine::Routine {
 public:
  using ValueType = T;
  // Current as a T (T's default when the current value is not one).
  virtual T TypedCurrent() const = 0;
};

template <class T>
using TypedRoutinePtr = std::shared_ptr<TypedRoutine<T>>;
