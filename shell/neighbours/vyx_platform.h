#pragma once
// The service platform client as the launcher and the sign-in use it. The platform client
// implements it; OfflineVyxPlatform (platform_client/offline) stands in until it does.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"

struct VyxUserContext {
  std::string user_id;
  std::string device_id;
};

class IVyxPlatform {
 public:
  virtual ~IVyxPlatform() = default;
  // Creates the networking layer and the authentication for the game id.
  virtual void Init(const std::string& gameId) = 0;
  // Stored credentials when present, else a device sign-in over the network. The routine
  // throws when the sign-in fails.
  virtual engine::RoutinePtr SignIn(float timeoutSeconds) = 0;
  virtual bool IsSignedIn() const = 0;
  // The signed-in user's context; fails when no user is signed in.
  virtual VyxUserContext Authentication() const = 0;
};
