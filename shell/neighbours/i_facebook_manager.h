#pragma once
// The game's entry to the social network: the session, the social users the game knows
// (the main user, the friends who play, other users met in tournaments) and the gift
// links; social implements it. On their own the users' accessors answer an empty model.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/insertion_ordered_map.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/facebook_user_data.h"

// How the social network's login step ended; both false until it ends.
struct FacebookLoginResult {
  bool Successful = false;
  bool Canceled = false;
};

// Friends and other users by user id, in the order they were first added.
using FacebookUserMap = InsertionOrderedMap<std::string, FacebookUserData>;

class IFacebookManager {
 public:
  virtual ~IFacebookManager() = default;
  // The social user id, empty while there never was a session.
  virtual std::string UserId() const { return {}; }
  virtual bool IsLoggedIn() const = 0;
  virtual Signal<>& UserDataLoadedSignal() { return userDataLoaded_; }
  virtual const FacebookUserData& MainUser() const { return empty_.user; }
  virtual const FacebookUserMap& MainUserFriends() const { return empty_.users; }
  virtual const FacebookUserMap& OtherUsers() const { return empty_.users; }
  virtual int TotalFriendsCount() const { return 0; }
  virtual const FBPreferredCurrency& CurrencyData() const { return empty_.currency; }
  virtual std::optional<FacebookLoginResult> LastLoginResult() const { return std::nullopt; }
  // Runs the social network's login step and keeps its result; null when none can start.
  virtual std::shared_ptr<engine::RoutineHandle> Login() { return nullptr; }
  // Logs out and brings the social caches in line.
  virtual void Logout() {}
  // The routine that loads the logged-in user's own data, for the caller to run; null
  // when there is nothing to load.
  virtual engine::RoutinePtr LoadMainUserData() { return nullptr; }
  // The routine that loads one user who is not a friend; throws for an empty id.
  virtual engine::RoutinePtr LoadOtherUser(const std::string& /*userId*/) { return nullptr; }
  virtual void LoadInbox() {}
  // Starts loading every known user's profile picture; null when none can start.
  virtual std::shared_ptr<engine::RoutineHandle> LoadProfilePictures() { return nullptr; }
  // The main user, a friend or another user of that id, in that order; none when unknown.
  virtual std::optional<FacebookUserData> GetUserData(const std::string& /*userId*/) const { return std::nullopt; }
  virtual bool IsMainPlayer(const std::optional<FacebookUserData>& /*user*/) const { return false; }
  virtual std::vector<std::string> GetFacebookFriendIds() const { return {}; }
  // Looks for a pending gift link and claims it.
  virtual void HandleGiftLink() = 0;
  virtual engine::RoutinePtr Initialize() = 0;

 private:
  struct Empty {
    FacebookUserData user;
    FacebookUserMap users;
    FBPreferredCurrency currency;
  };
  Empty empty_;
  Signal<> userDataLoaded_;
};

GAME_TYPE_NAME(IFacebookManager, "IFacebookManager")
