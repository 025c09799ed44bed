/*
 * Pairs each friend with the first player row of the same user id, found by a linear search that
 * skips null rows and rows without user data.
 */
#include "social/session/facebook_helper.h"

FacebookUserMap FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(const FacebookUserMap* friends,
                                                                      const Players* players,
                                                                      std::optional<int> maxSize,
                                                                      const Filter& filter) {
  FacebookUserMap result;
  if (!friends || friends->empty() || !players || players->empty()) return result;
  for (const auto& [key, user] : *friends) {
    const WeeklyTournamentPlayerModel* row = nullptr;
    for (const auto& player : *players)
      if (player && player->FacebookUserData && player->FacebookUserData->UserId == user.UserId) {
        row = player.get();
        break;
      }
    if (!row) continue;
    // Tested before the filter and only for friends with a row: with maxSize 2, the next such
    // friend after two accepted ones ends the loop, and maxSize 0 gives an empty map.
    if (maxSize && static_cast<int>(result.size()) >= *maxSize) break;
    if (!filter || filter(user, *row)) result.insert_or_assign(key, user);
  }
  return result;
}
