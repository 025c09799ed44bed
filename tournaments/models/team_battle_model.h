#pragma once
// The team battle: the player's team and the other, their players' charms and highscores,
// the battle's end and a claimed reward, kept in "TeamBattleCachedData" and refreshed
// through "/tb/setup" (claiming through "/tb/claim" once the battle has ended).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/backend/tournament_calls.h"
#include "economy/neighbours/tournament_updates.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/services/ab_testing_service.h"
#include "tournaments/models/tournament_model_base.h"

// The record of a finished battle, made when its result is shown.
struct TeamBattleTournamentResults {
  TeamBattleJackpot UserJackpot;
  TeamBattleJackpot TotalJackpot;
  std::map<TeamBattleTeam::Color, std::int32_t> TeamScores;
  TeamBattleTeam::Color WinningTeamColor = TeamBattleTeam::Color::Blue;
  bool HasMainPlayerWon = false;
};

class GameTeamBattleModel final : public TournamentModelBase<TeamBattleModel>, public TeamBattleEndOfRoundUpdates {
 public:
  static constexpr const char* StoreName = "TeamBattleCachedData";
  static constexpr std::int32_t FormatVersion = 1;
  static constexpr float TeamBonusPerMaxedCharm = 0.05f;

  struct CachedData : CommonSerializer<CachedData> {
    std::string BattleId;
    std::optional<engine::DateTime> EndOfTournament;
    std::map<TeamBattleTeam::Color, TeamBattleTeam> Teams{{TeamBattleTeam::Color::Blue, {}},
                                                           {TeamBattleTeam::Color::Red, {}}};
    bool WasUnlockedAlready = false;  // stored; nothing sets it
    std::optional<TeamBattleJackpot> RewardsToShow;
    bool PlayedToday = false;
    bool rewardsOnBE = false;
    static void Describe(JsonFields<CachedData>& f);
  };

  bool RequiresFacebook() const override;
  void Initialize() override;
  int GetMainPlayerRank() const override;
  bool ShouldShowEoT() const override;
  bool TournamentEnded() const override { return static_cast<int>(GetState()) > static_cast<int>(State::Active); }
  std::optional<engine::DateTime> GetEndOfTournamentDate() const override { return _cachedData->EndOfTournament; }

  std::string BattleId() const override { return _cachedData->BattleId; }
  State GetState() const override;
  bool TimeExpired() const;
  const TeamBattleTeam* GetTeam(TeamBattleTeam::Color color) const override;
  std::vector<std::shared_ptr<TeamBattlePlayer>> GetSortedPlayers(TeamBattleTeam::Color color) override;
  std::shared_ptr<TeamBattlePlayer> GetMainPlayer() const override;
  const TeamBattleTeam* GetMainPlayerTeam() const;
  std::optional<TeamBattleTeam::Color> GetMainPlayerTeamColor() const override;
  float GetMainPlayerCharmBonus() const;
  float GetMainPlayerTeamBonus() const;
  float GetMainPlayerCharmAndTeamBonus() const override;
  // (1 + bonus) x the score with level bonus in single precision, halves to even.
  std::int32_t GetTotalScoreWithCharmAndTeamBonus(const IngameStatisticsModel& statistics) const;
  TeamBattleJackpot CalculateTotalJackpot() const;
  void LevelUpCharmsAfterEoR(IngameStatisticsModel& statistics) override;
  void SetHighscoreIfImproved(IngameStatisticsModel& statistics) override;
  void UpdateFromEoRCall(const TeamBattleResponse& answer) override;
  TeamBattleTournamentResults ApplyTournamentResultsAndReset();
  engine::RoutinePtr ClaimRewards();
  void SaveCache() override;
  const CachedData& Cache() const { return *_cachedData; }
  // Merges a set-up or end-of-round answer into the record without the post-update steps.
  void MergeResponse(const TeamBattleResponse& answer);

 protected:
  engine::RoutinePtr RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType timeout) override;

 private:
  void PostUpdate();
  void InjectPlayers();

  std::unique_ptr<CachedData> _cachedData = std::make_unique<CachedData>();
  std::shared_ptr<TeamBattleConfiguration> _configuration;
  std::shared_ptr<AbTestingService> _abTestingService;
  GAME_INJECT(TournamentModelBase<TeamBattleModel>, _configuration, _abTestingService)
};

GAME_TYPE_NAME(GameTeamBattleModel, "GameTeamBattleModel")
