/*
 * Keeps one player's league tournament between backend answers. A command is run to its end and
 * leaves a Response, the model merges that into CachedData, and the getters compute their result
 * from the cached record. Cache and sorted list share the same player objects, so a rank or score
 * written through one is seen through the other.
 */
#pragma once
// The league tournament: qualification, placement into a league group, the group's
// standings and the previous tournament's results, kept in "GlobalTournamentCachedModel"
// and refreshed through "/gt/setup".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/tournament_calls.h"
#include "foundation/commands/async_command.h"
#include "foundation/persistence/common_serializer.h"
#include "tournaments/models/tournament_model_base.h"

class GameGlobalTournamentPlayerModel final : public GlobalTournamentPlayerModel {
 public:
  using BackendPlayerModel = GlobalTournamentBackendPlayerModel;
  GameGlobalTournamentPlayerModel() = default;
  // The inherited member FacebookUserData hides the type of the same name inside the class, so the
  // type needs the leading ::.
  GameGlobalTournamentPlayerModel(std::optional<::FacebookUserData> user, BackendPlayerModel data)
      : BackendUserData(std::move(data)) {
    // Assigned in the body because the member is inherited; an initializer list can name just
    // bases and the class's own members.
    FacebookUserData = std::move(user);
  }
  BackendPlayerModel BackendUserData;
  std::int32_t Score() const override { return BackendUserData.Score; }
  static void Describe(JsonFields<GameGlobalTournamentPlayerModel>& f);
};

// The reward table: per league, per final position (rank - 1), the rewards.
class GlobalTournamentRewards {
 public:
  using Reward = GlobalTournamentSetupResponse::Reward;
  using Table = std::map<GlobalTournamentLeague, std::vector<std::vector<Reward>>>;

  GlobalTournamentRewards() = default;
  explicit GlobalTournamentRewards(Table table) : _rewardsConfig(std::move(table)) {}

  bool HasRewardsForPosition(GlobalTournamentLeague league, std::int32_t position) const;
  // None, with a warning, for a league or position the table lacks.
  std::vector<Reward> GetRewardsForPosition(GlobalTournamentLeague league, std::int32_t position) const;
  // Returns a copy; a league the table lacks gives an empty one, without the warning of
  // GetRewardsForPosition.
  std::vector<std::vector<Reward>> GetRewardsForLeague(GlobalTournamentLeague league) const;

  // With entries {a, b} and {c} for a league, rank 1 earns a and b, rank 2 earns c, and rank 3 has
  // no entry.
  Table _rewardsConfig;
  static void Describe(JsonFields<GlobalTournamentRewards>& f);
};

// Run does not clear Response, so if a reused command fails, the answer of the earlier run is
// still there; take a fresh command for each request.
class RequestSetupCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;
  // False before and during the request as well as after a failure, so wait for the routine first.
  bool Success() const { return Response.has_value(); }
  std::optional<GlobalTournamentSetupResponse> Response;

 private:
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  GAME_INJECT(AsyncCommand, _globalTournamentModel, _mainPlayer, _backend)
};

// Differs from the setup request in the flag its Run passes to the call, true instead of false.
class RequestPlacementCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run();
  bool Success() const { return Response.has_value(); }
  std::optional<GlobalTournamentSetupResponse> Response;

 private:
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  GAME_INJECT(BaseAsyncCommand, _globalTournamentModel, _mainPlayer, _backend)
};

// The one request that sends a score. It has no Success(); the model tests Response directly.
class RequestQualificationCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(std::int32_t score);
  std::optional<GlobalTournamentSetupResponse> Response;

 private:
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  GAME_INJECT(BaseAsyncCommand, _globalTournamentModel, _mainPlayer, _backend)
};

class GameGlobalTournamentModel final : public TournamentModelBase<GlobalTournamentModel> {
 public:
  static constexpr const char* StoreName = "GlobalTournamentCachedModel";
  static constexpr std::int32_t FormatVersion = 1;

  // Worked out anew by GetState on each call and not stored.
  enum class GtState : int { Locked = 0, NeedsQualification = 1, Active = 2, TournamentEndedShowResults = 3 };
  enum class Result : int { Promoted = 0, Remain = 1, Relegated = 2 };

  struct CachedData : CommonSerializer<CachedData> {
    // Together with TournamentExpired this decides on a placement request. The method
    // TournamentEnded() goes by state and end date instead.
    bool TournamentEnded = false;
    bool TournamentExpired = false;
    // GetState cannot reach Active while this is empty.
    std::optional<engine::DateTime> EndOfTournament;
    GlobalTournamentRewards RewardsConfig;
    // Present while results wait to be shown; GetAndResetTournamendResults empties it.
    std::optional<GlobalTournamentResults> TournamentResults;
    std::shared_ptr<GameGlobalTournamentPlayerModel> MainPlayerModel;
    // Opponents from the answer; the main player is held separately and joined in by
    // GetAllSortedPlayerModels.
    std::vector<std::shared_ptr<GameGlobalTournamentPlayerModel>> PlayerModels;
    bool WasUnlockedAlready = false;  // stored; nothing sets it
    bool ShownTutorialTapPlayerProfile = false;
    static void Describe(JsonFields<CachedData>& f);
  };

  // The previous tournament's results with the rewards they earned.
  struct TakenResults {
    std::optional<GlobalTournamentResults> Results;
    // Stays empty unless the result is Promoted.
    std::vector<GlobalTournamentRewards::Reward> Rewards;
  };

  bool RequiresFacebook() const override { return false; }
  void Initialize() override;
  int GetMainPlayerRank() const override { return GetMainPlayerCurrentRank(); }
  bool ShouldShowEoT() const override { return GetState() == GtState::TournamentEndedShowResults; }
  bool TournamentEnded() const override;
  std::optional<engine::DateTime> GetEndOfTournamentDate() const override;

  std::shared_ptr<GlobalTournamentPlayerModel> MainPlayerGtModel() const override { return _cachedData->MainPlayerModel; }
  // The reference points into the cache, and the next merged answer changes its content.
  const GlobalTournamentRewards& Rewards() const { return _cachedData->RewardsConfig; }
  std::optional<GlobalTournamentLeague> League() const override;
  std::optional<std::string> LeagueId() const override;
  bool NeedsQualificationBeforeEoR() const override;
  GtState GetState() const;
  std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> GetAllSortedPlayerModels() override;
  int GetMainPlayerCurrentRank() const;
  std::shared_ptr<engine::RoutineHandle> RequestQualification(std::int32_t score) override;
  void SetHighscoreIfImproved(std::int32_t score) override;
  void SetHighscore(std::int32_t score) override;
  bool IsTutorialTapPlayerProfileShown() const { return _cachedData->ShownTutorialTapPlayerProfile; }
  void OnTutorialTapPlayerProfileShown();
  void UpdateMainPlayerProfile(std::string country, ProfileImage profileImage);
  Result GetEndOfTournamentResultStatus() const;
  // Takes the waiting results (and a promotion's rewards) and clears them; the next save stores that.
  TakenResults GetAndResetTournamendResults();
  bool ShouldRequestPlacement() const { return _cachedData->TournamentEnded || _cachedData->TournamentExpired; }
  void SaveCache() override;
  const CachedData& Cache() const { return *_cachedData; }

  static Result ResultForRanking(std::optional<std::int32_t> ranking);
  // Merges a "/gt/setup" answer: tournament, main player, opponents in answer order.
  void MergeResponse(const GlobalTournamentSetupResponse& response);

 protected:
  engine::RoutinePtr RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType timeout) override;

 private:
  void OnModelChanged() { _sortedPlayers.clear(); }

  // Made with the object, so getters called before Initialize find an empty record instead of a
  // null pointer.
  std::unique_ptr<CachedData> _cachedData = std::make_unique<CachedData>();
  // Derived from the cache and not stored; ModelChangedSignal empties it.
  std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> _sortedPlayers;
  // Holds the running qualification so that a second request can join it.
  std::shared_ptr<engine::RoutineHandle> _qualificationRoutine;
  // Number of qualifications started so far; the latest number owns the slot above.
  std::uint64_t qualificationGeneration_ = 0;
};

GAME_ENUM(GameGlobalTournamentModel::GtState, GAME_ENUM_VALUE(Locked), GAME_ENUM_VALUE(NeedsQualification),
          GAME_ENUM_VALUE(Active), GAME_ENUM_VALUE(TournamentEndedShowResults))
GAME_ENUM(GameGlobalTournamentModel::Result, GAME_ENUM_VALUE(Promoted), GAME_ENUM_VALUE(Remain),
          GAME_ENUM_VALUE(Relegated))
GAME_TYPE_NAME(GameGlobalTournamentPlayerModel, "GlobalTournamentPlayerModel")
GAME_TYPE_NAME(GlobalTournamentRewards, "GlobalTournamentRewards")
GAME_TYPE_NAME(RequestSetupCommand, "RequestSetupCommand")
GAME_TYPE_NAME(RequestPlacementCommand, "RequestPlacementCommand")
GAME_TYPE_NAME(RequestQualificationCommand, "RequestQualificationCommand")
GAME_TYPE_NAME(GameGlobalTournamentModel, "GameGlobalTournamentModel")
