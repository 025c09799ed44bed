#pragma once
// The per-mode counters of the tournament tracking: rounds started, gold and coins spent
// on boosts (a round pair and a tournament pair that grow and clear together) and boosts
// used, since the last end of any tournament. Stored as versioned JSON under
// "TournamentTrackingPrefStore" (format 1) after every change, each map keyed by the
// member names of its key enumeration. ResetAll clears memory only: the store is
// rewritten at the next change, so a restart before it reads the old counters again.
#include <cstdint>
#include <map>
#include <memory>

#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/tracking_and_social_services.h"

class GameTournamentTracking final : public TournamentTracking {
 public:
  static constexpr const char* StoreName = "TournamentTrackingPrefStore";
  static constexpr std::int32_t FormatVersionNumber = 1;

  struct CachedData : CommonSerializer<CachedData> {
    std::map<TournamentMode, std::int32_t> RoundsPlayed;
    std::map<TournamentMode, std::int32_t> SpentGoldRound;
    std::map<TournamentMode, std::int32_t> SpentCoinsRound;
    std::map<TournamentMode, std::int32_t> SpentGoldTournament;
    std::map<TournamentMode, std::int32_t> SpentCoinsTournament;
    std::map<TournamentMode, std::map<BoostBaseType, std::int32_t>> BoostsSpentTournament;

    static void Describe(JsonFields<CachedData>& f) {
      f.Field("RoundsPlayed", &CachedData::RoundsPlayed)
          .Field("SpentGoldRound", &CachedData::SpentGoldRound)
          .Field("SpentCoinsRound", &CachedData::SpentCoinsRound)
          .Field("SpentGoldTournament", &CachedData::SpentGoldTournament)
          .Field("SpentCoinsTournament", &CachedData::SpentCoinsTournament)
          .Field("BoostsSpentTournament", &CachedData::BoostsSpentTournament);
    }
  };

  GameTournamentTracking();

  void Initialize() override;
  void AddSpentBoost(BoostBaseType boost, TournamentMode mode) override;
  void AddSpentCurrency(ResourceType currency, TournamentMode mode, std::int32_t amount) override;
  void IncrementRoundsPlayed(TournamentMode mode) override;
  std::map<BoostBaseType, std::int32_t> GetSpentBoostsTournament(TournamentMode mode) const override;
  std::int32_t GetSpentCurrencyRound(ResourceType currency, TournamentMode mode) const override;
  std::int32_t GetSpentCurrencyTournament(ResourceType currency, TournamentMode mode) const override;
  std::int32_t GetRoundsPlayed(TournamentMode mode) const override;
  void ResetAll() override;
  void Save() override;

  const CachedData& cachedData() const { return *_cachedData; }

 private:
  std::unique_ptr<CachedData> _cachedData;
};

GAME_TYPE_NAME(GameTournamentTracking, "GameTournamentTracking")
