#pragma once
// The analytics client as the shell uses it; telemetry implements it.
#include <map>
#include <string>

#include "engine/runtime/type_name.h"

class ITracking {
 public:
  virtual ~ITracking() = default;
  // Queues one analytics event.
  virtual void Track(const std::string& callName, const std::map<std::string, std::string>& parameters) = 0;
  virtual std::string Id() const = 0;
  // The service-platform user id added to events once the sign-in is done.
  virtual void SetVyxUserId(const std::string& userId) = 0;
};

GAME_TYPE_NAME(ITracking, "ITracking")
