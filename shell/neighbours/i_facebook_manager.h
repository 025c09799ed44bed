#pragma once
// The social-network login state and gift links; social implements it.
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

class IFacebookManager {
 public:
  virtual ~IFacebookManager() = default;
  virtual engine::RoutinePtr Initialize() = 0;
  virtual bool IsLoggedIn() const = 0;
  // The social user id, empty while not logged in.
  virtual std::string UserId() const { return {}; }
  // Looks for a pending gift link and claims it.
  virtual void HandleGiftLink() = 0;
};

GAME_TYPE_NAME(IFacebookManager, "IFacebookManager")
