#include "shell/neighbours/tournament_models.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "shell/neighbours/i_facebook_manager.h"

bool Player::IsMainPlayer(const IFacebookManager* facebook) const {
  if (!facebookUserId || !facebook || !facebook->IsLoggedIn()) return false;
  const std::string mainUser = facebook->UserId();
  return !mainUser.empty() && mainUser == *facebookUserId;
}

std::optional<engine::TimeSpan> TournamentModel::GetRemainingTime() const {
  auto end = GetEndOfTournamentDate();
  if (!end) return std::nullopt;
  const auto now = engine::DateTime::FromUnixMilliseconds(
      std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count());
  return *end > now ? *end - now : engine::TimeSpan();
}

std::int64_t TeamBattleTeam::GetScore() const {
  std::int64_t sum = 0;
  for (std::int64_t score : playerHighscores) sum += score;
  auto players = std::max<std::int64_t>(1, static_cast<std::int64_t>(playerHighscores.size()));
  // Rounded up for the positive sums scores make.
  return sum <= 0 ? sum / players : (sum + players - 1) / players;
}
