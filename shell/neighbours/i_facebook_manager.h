#pragma once
// The social-network login state and gift links; social implements it.
#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

class IFacebookManager {
 public:
  virtual ~IFacebookManager() = default;
  virtual engine::RoutinePtr Initialize() = 0;
  virtual bool IsLoggedIn() const = 0;
  // Looks for a pending gift link and claims it.
  virtual void HandleGiftLink() = 0;
};

GAME_TYPE_NAME(IFacebookManager, "IFacebookManager")
