#pragma once
// The store purchases. Made by the launcher and kept across restarts; meta derives the
// store implementation. On its own it never purchases.
#include "engine/runtime/type_name.h"

class IAPController {
 public:
  virtual ~IAPController() = default;
  virtual void Initialize() {}
  virtual void Reset() {}
  // From the start of a store purchase until it is processed, consumed or fails.
  virtual bool IsStorePurchasing() const { return false; }
};

GAME_TYPE_NAME(IAPController, "IAPController")
