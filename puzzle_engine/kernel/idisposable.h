#pragma once
// An object that releases what it holds when the board injector lets it go.
#include "engine/runtime/type_name.h"

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

GAME_TYPE_NAME(IDisposable, "IDisposable")
