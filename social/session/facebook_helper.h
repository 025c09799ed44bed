#pragma once
// The social friends who also play the weekly tournament.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/tournament_models.h"

class FacebookHelper {
 public:
  using Filter = std::function<bool(const FacebookUserData&, const WeeklyTournamentPlayerModel&)>;
  using Players = std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>>;

  // In the friends' order: each friend with a weekly row of its id that the filter accepts,
  // at most maxSize of them.
  static FacebookUserMap GetFacebookFriendsFilteredByWTPlayers(const FacebookUserMap* friends, const Players* players,
                                                               std::optional<int> maxSize, const Filter& filter = {});
  static FacebookUserMap GetFacebookFriendsFilteredByWTPlayers(const FacebookUserMap* friends, const Players* players,
                                                               const Filter& filter = {}) {
    return GetFacebookFriendsFilteredByWTPlayers(friends, players, std::nullopt, filter);
  }
};
