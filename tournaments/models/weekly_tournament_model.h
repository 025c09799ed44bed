#pragma once
// The weekly tournament among the player's social-network friends: the friends' rows of
// the last refresh, the results of an ended week and the week's end, in "WeeklyCachedModel".
// The player's own row is never cached; it is built from the player model on demand.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/tournament_calls.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/persistence/common_serializer.h"
#include "tournaments/models/tournament_model_base.h"

class GameWeeklyTournamentPlayerModel final : public WeeklyTournamentPlayerModel {
 public:
  GameWeeklyTournamentPlayerModel() = default;
  GameWeeklyTournamentPlayerModel(std::optional<::FacebookUserData> user, WtResponseData::BackendPlayerData row)
      : BackendPlayerData(std::move(row)) {
    FacebookUserData = std::move(user);
  }
  WtResponseData::BackendPlayerData BackendPlayerData;

  std::int32_t WeekHighscore() const override { return BackendPlayerData.WeekHighscore; }
  std::int32_t AllTimeHighscore() const override { return BackendPlayerData.AllTimeHighscore; }
  // The row's user id.
  std::string ToString() const { return BackendPlayerData.FacebookId; }
  static void Describe(JsonFields<GameWeeklyTournamentPlayerModel>& f);
};

// Fetches the friends' scores of the week; one command object per refresh.
class RequestFriendScoresCommand : public BaseAsyncCommand {
 public:
  struct BackendData {
    std::vector<std::shared_ptr<GameWeeklyTournamentPlayerModel>> WeeklyPlayerModels;
    std::optional<std::vector<WtResponseData::Result>> TournamentResults;
  };

  engine::RoutinePtr Run(std::vector<std::string> friendIds, std::int32_t totalFriends, TimeoutBehaviourType timeout);

  std::shared_ptr<::WeeklyTournamentScoresCall> WeeklyTournamentScoresCall;
  // None until a call succeeded.
  std::optional<BackendData> LoadedBackendData;

 private:
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<Backend> _backend;
  GAME_INJECT(BaseAsyncCommand, _facebookManager, _mainPlayer, _backend)
};

class GameWeeklyTournamentModel final : public TournamentModelBase<WeeklyTournamentModel> {
 public:
  static constexpr const char* StoreName = "WeeklyCachedModel";
  static constexpr std::int32_t FormatVersion = 1;

  struct CachedData : CommonSerializer<CachedData> {
    std::vector<std::shared_ptr<GameWeeklyTournamentPlayerModel>> CachedFriendModels;
    std::optional<std::vector<WtResponseData::Result>> TournamentResults;
    std::optional<engine::DateTime> EndOfTournament;
    static void Describe(JsonFields<CachedData>& f);
  };

  bool RequiresFacebook() const override { return false; }
  void Initialize() override;
  int GetMainPlayerRank() const override;
  bool ShouldShowEoT() const override;
  bool TournamentEnded() const override;
  std::optional<engine::DateTime> GetEndOfTournamentDate() const override { return _cachedData->EndOfTournament; }
  bool CanRefreshFromBackend() const override;

  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GetAllSortedPlayerModels() override;
  std::shared_ptr<GameWeeklyTournamentPlayerModel> CreateMainPlayerModel() const;
  WtResponseData::BackendPlayerData CreateMainPlayerBackendData() const;
  std::vector<std::shared_ptr<GameWeeklyTournamentPlayerModel>> GetOpponents() const {
    return _cachedData->CachedFriendModels;
  }
  int GetOpponentsCount() const override { return static_cast<int>(_cachedData->CachedFriendModels.size()); }
  const std::optional<std::vector<WtResponseData::Result>>& TournamentResults() const {
    return _cachedData->TournamentResults;
  }
  void UpdateEndOfTournamentTime(engine::DateTime end) override;
  // Sends the week's end-of-tournament event and forgets the results and the end; the
  // next save stores that.
  void ClearTournamentResults() override;
  void SaveCache() override;
  const CachedData& Cache() const { return *_cachedData; }

 protected:
  engine::RoutinePtr RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType timeout) override;

 private:
  std::unique_ptr<CachedData> _cachedData = std::make_unique<CachedData>();
};

GAME_TYPE_NAME(GameWeeklyTournamentPlayerModel, "WeeklyTournamentPlayerModel")
GAME_TYPE_NAME(RequestFriendScoresCommand, "RequestFriendScoresCommand")
GAME_TYPE_NAME(GameWeeklyTournamentModel, "GameWeeklyTournamentModel")
