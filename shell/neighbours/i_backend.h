#pragma once
// The game server client as the shell asks about it; the economy implements it.
#include <string>

#include "engine/runtime/type_name.h"

class IBackend {
 public:
  virtual ~IBackend() = default;
  // Loads the cached call queue and starts the send loop and the periodic queue save.
  virtual void Initialize() = 0;
  // The stored "qmu_device_id", made once from the platform identifier.
  virtual std::string GetDeviceId() = 0;
  // The social-network user id when logged in, else the device id; never fails.
  virtual std::string GetUserId() = 0;
};

GAME_TYPE_NAME(IBackend, "IBackend")
