#pragma once
// An object the update manager calls once per frame while it is registered.
#include "engine/runtime/type_name.h"

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void Update() = 0;
};

GAME_TYPE_NAME(IUpdatable, "IUpdatable")
