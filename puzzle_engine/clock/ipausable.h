#pragma once
// A board object that the pause feature pauses and resumes.
#include "engine/runtime/type_name.h"

class IPausable {
 public:
  virtual ~IPausable() = default;
  virtual void Pause(bool isPaused) = 0;
};

GAME_TYPE_NAME(IPausable, "IPausable")
