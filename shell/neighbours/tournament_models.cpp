/*
 * Decides whether an entry is the main player, how much tournament time is left, and which mode or
 * model belongs to a request. TournamentNavigation needs its models injected first, then
 * Initialize to list them, and only then can it step; TournamentModelMapping reads its injected
 * pointers directly.
 */
#include "shell/neighbours/tournament_models.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/i_facebook_manager.h"

bool Player::IsMainPlayer(const IFacebookManager& facebook) const { return facebook.IsMainPlayer(FacebookUserData); }

bool Player::IsMainPlayer(IBackend& backend) const {
  // The record is tested first, so without one the backend is not asked and the empty optional is
  // not read.
  return FacebookUserData && backend.GetUserId() == FacebookUserData->UserId;
}

std::optional<engine::TimeSpan> TournamentModel::GetRemainingTime() const {
  auto end = GetEndOfTournamentDate();
  if (!end) return std::nullopt;
  // The clock's time is cut to whole milliseconds to make a DateTime comparable with the end date.
  const auto now = engine::DateTime::FromUnixMilliseconds(
      std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count());
  return *end > now ? *end - now : engine::TimeSpan();
}

void TournamentNavigation::Initialize() {
  _entries = {{TournamentMode::Weekly, _wtModel},
              {TournamentMode::TeamBattle, _tbModel},
              {TournamentMode::GlobalTournament, _gtModel}};
}

// From the league at index 2, +1 gives 3 mod 3 = 0, weekly; from weekly, -1 gives 2. A mode that
// is not listed, as before Initialize, comes back unchanged.
TournamentMode TournamentNavigation::GetEntry(TournamentMode mode, int direction) const {
  const int n = static_cast<int>(_entries.size());
  for (int i = 0; i < n; ++i)
    if (_entries[static_cast<std::size_t>(i)].Mode == mode)
      return _entries[static_cast<std::size_t>(CircularModulus(i + direction, n))].Mode;
  return mode;
}

std::shared_ptr<TournamentModel> TournamentModelMapping::GetModel(TournamentMode mode) const {
  switch (mode) {
    case TournamentMode::Weekly: return _wtModel;
    case TournamentMode::GlobalTournament: return _gtModel;
    case TournamentMode::TeamBattle: return _tbModel;
    // Any other mode has no model, so callers must expect null.
    default: return nullptr;
  }
}
