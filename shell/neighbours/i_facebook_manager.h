#pragma once
// The social-network login state and gift links; social implements it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "shell/neighbours/facebook_user_data.h"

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

  // The logged-in user's record; an empty record (never none) while logged out.
  virtual FacebookUserData MainUser() const { return IsLoggedIn() ? FacebookUserData(UserId(), "", "", "") : FacebookUserData(); }
  // The friends by user id, and how many friends the player has in all.
  virtual const std::map<std::string, FacebookUserData>& MainUserFriends() const {
    static const std::map<std::string, FacebookUserData> none;
    return none;
  }
  virtual std::int32_t TotalFriendsCount() const { return static_cast<std::int32_t>(MainUserFriends().size()); }
  std::vector<std::string> GetFacebookFriendIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, user] : MainUserFriends()) ids.push_back(id);
    return ids;
  }
  // The main user's record for the main user's id, else the friend's, else a known other
  // user's; none for a user the layer does not know.
  virtual std::optional<FacebookUserData> GetUserData(const std::string& userId) const {
    if (auto main = MainUser(); !main.UserId.empty() && main.UserId == userId) return main;
    auto friends = MainUserFriends().find(userId);
    if (friends != MainUserFriends().end()) return friends->second;
    return std::nullopt;
  }
  // Loads a user's names from the social network; without one there is nothing to load.
  virtual engine::RoutinePtr LoadOtherUser(const std::string& /*userId*/) { return nullptr; }
  // True only when the record and the logged-in user exist and their ids are equal.
  bool IsMainPlayer(const std::optional<FacebookUserData>& user) const {
    if (!user || !IsLoggedIn()) return false;
    const std::string main = MainUser().UserId;
    return !main.empty() && main == user->UserId;
  }
};

GAME_TYPE_NAME(IFacebookManager, "IFacebookManager")
