#include "shell/neighbours/tournament_models.h"

#include <algorithm>

std::int64_t TeamBattleTeam::GetScore() const {
  std::int64_t sum = 0;
  for (std::int64_t score : playerHighscores) sum += score;
  auto players = std::max<std::int64_t>(1, static_cast<std::int64_t>(playerHighscores.size()));
  // Rounded up for the positive sums scores make.
  return sum <= 0 ? sum / players : (sum + players - 1) / players;
}
