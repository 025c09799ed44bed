#pragma once
// The social-network login state and gift links; social implements it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"

// How the social network's login step ended; both false until it ends.
struct FacebookLoginResult {
  bool Successful = false;
  bool Canceled = false;
};

class IFacebookManager {
 public:
  virtual ~IFacebookManager() = default;
  virtual engine::RoutinePtr Initialize() = 0;
  virtual bool IsLoggedIn() const = 0;
  // The social user id, empty while not logged in.
  virtual std::string UserId() const { return {}; }
  // Looks for a pending gift link and claims it.
  virtual void HandleGiftLink() = 0;

  // Runs the social network's login step and keeps its result; null when none can start.
  virtual std::shared_ptr<engine::RoutineHandle> Login() { return nullptr; }
  virtual std::optional<FacebookLoginResult> LastLoginResult() const { return std::nullopt; }
  // Logs out and brings the social caches in line.
  virtual void Logout() {}
  // The routine that loads the logged-in user's own data; null when there is nothing to load.
  virtual std::shared_ptr<engine::RoutineHandle> LoadMainUserData() { return nullptr; }
  virtual void LoadProfilePictures() {}
  virtual void LoadInbox() {}
};

GAME_TYPE_NAME(IFacebookManager, "IFacebookManager")
