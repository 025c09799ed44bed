/*
 * Counts rounds, spending and boosts per tournament mode in one cached object and saves that whole
 * object after each addition. The getters read only the cache and do not add entries for modes
 * they do not find. Initialize belongs before the first addition, because until then the cache is
 * the constructor's empty object and a save would write that out instead of the stored counters.
 */
#include "telemetry/tournament_tracking/game_tournament_tracking.h"

namespace {

std::int32_t ValueOr0(const std::map<TournamentMode, std::int32_t>& map, TournamentMode mode) {
  auto found = map.find(mode);
  return found == map.end() ? 0 : found->second;
}

}  // namespace

// The empty object lets the getters work before Initialize, as they use the pointer unchecked.
GameTournamentTracking::GameTournamentTracking() : _cachedData(std::make_unique<CachedData>()) {}

void GameTournamentTracking::Initialize() {
  _cachedData = CachedData::LoadOrCreate(StoreName, FormatVersionNumber, nullptr);
}

void GameTournamentTracking::AddSpentBoost(BoostBaseType boost, TournamentMode mode) {
  auto& boosts = _cachedData->BoostsSpentTournament;
  auto found = boosts.find(mode);
  // A new mode starts from the same ZeroBoosts map that the getter returns for a mode without an
  // entry.
  if (found == boosts.end()) found = boosts.emplace(mode, ZeroBoosts()).first;
  ++found->second[boost];
  Save();
}

// Each amount goes to the round and the tournament map alike; a missing mode starts at 0, so a
// first 30 gives 30 in both. Other currencies change no counter.
void GameTournamentTracking::AddSpentCurrency(ResourceType currency, TournamentMode mode, std::int32_t amount) {
  if (currency == ResourceType::Coins) {
    _cachedData->SpentCoinsRound[mode] += amount;
    _cachedData->SpentCoinsTournament[mode] += amount;
  } else if (currency == ResourceType::Gold) {
    _cachedData->SpentGoldRound[mode] += amount;
    _cachedData->SpentGoldTournament[mode] += amount;
  }
  Save();
}

void GameTournamentTracking::IncrementRoundsPlayed(TournamentMode mode) {
  ++_cachedData->RoundsPlayed[mode];
  Save();
}

std::map<BoostBaseType, std::int32_t> GameTournamentTracking::GetSpentBoostsTournament(TournamentMode mode) const {
  auto found = _cachedData->BoostsSpentTournament.find(mode);
  return found == _cachedData->BoostsSpentTournament.end() ? ZeroBoosts() : found->second;
}

// Gold selects the gold map and any other value the coins map, so pass only Gold or Coins.
std::int32_t GameTournamentTracking::GetSpentCurrencyRound(ResourceType currency, TournamentMode mode) const {
  return ValueOr0(currency == ResourceType::Gold ? _cachedData->SpentGoldRound : _cachedData->SpentCoinsRound, mode);
}

std::int32_t GameTournamentTracking::GetSpentCurrencyTournament(ResourceType currency, TournamentMode mode) const {
  return ValueOr0(currency == ResourceType::Gold ? _cachedData->SpentGoldTournament : _cachedData->SpentCoinsTournament,
                  mode);
}

std::int32_t GameTournamentTracking::GetRoundsPlayed(TournamentMode mode) const {
  return ValueOr0(_cachedData->RoundsPlayed, mode);
}

// Clears the counters of all modes at once, not just those of one tournament.
void GameTournamentTracking::ResetAll() { _cachedData = std::make_unique<CachedData>(); }

void GameTournamentTracking::Save() { _cachedData->Save(StoreName, nullptr); }
