/*
 * Fetches the friends' weekly scores, keeps them with the results and the end date in one stored
 * record, and ranks them together with the player. The command turns the answer into rows and
 * publishes them after complete success; the model then swaps them into its cache. Saving and the
 * closing signal are left to the base's refresh. The player's own row is never cached but built
 * anew from the player model for a ranking.
 */
#include "tournaments/models/weekly_tournament_model.h"

#include <algorithm>

#include "economy/backend/utc_date_time.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"

void GameWeeklyTournamentPlayerModel::Describe(JsonFields<GameWeeklyTournamentPlayerModel>& f) {
  f.Base<Player>()
      .Field("BackendPlayerData", &GameWeeklyTournamentPlayerModel::BackendPlayerData)
      .Field("Rank", &GameWeeklyTournamentPlayerModel::Rank);
}

// These names form the stored record, so changing one cuts the link to data saved under the old
// name.
void GameWeeklyTournamentModel::CachedData::Describe(JsonFields<CachedData>& f) {
  f.Field("CachedFriendModels", &CachedData::CachedFriendModels)
      .Field("TournamentResults", &CachedData::TournamentResults)
      .Field("EndOfTournament", &CachedData::EndOfTournament);
}

// --- Fetching the friends' scores ----------------------------------------------------

engine::RoutinePtr RequestFriendScoresCommand::Run(std::vector<std::string> friendIds, std::int32_t totalFriends,
                                                   TimeoutBehaviourType timeout) {
  // The routine owns the command through this pointer, so the command survives the wait for the
  // server. That requires the command itself to be held by a shared pointer.
  return [](std::shared_ptr<RequestFriendScoresCommand> self, std::vector<std::string> ids, std::int32_t total,
            TimeoutBehaviourType timeout) -> engine::Coroutine {
    // Filled on the side and handed over at the very end, so an error or unreadable answer leaves
    // no half-built data behind.
    BackendData loaded;
    // Kept on the command because the model asks it for an error once the run is over.
    self->WeeklyTournamentScoresCall = std::make_shared<::WeeklyTournamentScoresCall>(std::move(ids), total);
    co_yield self->_backend->Request(self->WeeklyTournamentScoresCall, timeout);
    const auto& call = *self->WeeklyTournamentScoresCall;
    if (call.IsError()) {
      ZynDebug::LogWarning("", "Error getting WT scores: " + call.Response().ErrorDescription.value_or(""));
      co_return;
    }
    WtResponseData answer;
    try {
      answer = call.ParseResponse();
    } catch (const std::exception& e) {
      ZynDebug::LogWarning("", std::string("Error getting WT scores: ") + e.what());
      co_return;
    }
    for (auto& row : answer.FriendScores) {
      auto user = self->_facebookManager->GetUserData(row.FacebookId);
      // The own row is dropped because the ranking adds one from the player model, and the player
      // would otherwise appear twice.
      if (self->_facebookManager->IsMainPlayer(user)) continue;
      loaded.WeeklyPlayerModels.push_back(std::make_shared<GameWeeklyTournamentPlayerModel>(user, std::move(row)));
    }
    // An empty list leaves the optional unset, which makes the model forget earlier results when
    // it merges.
    if (!answer.TournamentResults.empty()) {
      // Highest score first: 300, 900, 600 becomes 900, 600, 300.
      std::sort(answer.TournamentResults.begin(), answer.TournamentResults.end(),
                [](const auto& a, const auto& b) { return a.WeekHighscore > b.WeekHighscore; });
      loaded.TournamentResults = std::move(answer.TournamentResults);
    }
    self->LoadedBackendData = std::move(loaded);
  }(std::static_pointer_cast<RequestFriendScoresCommand>(shared_from_this()), std::move(friendIds), totalFriends,
           timeout)
             .Share();
}

// --- The model ---------------------------------------------------------------------

void GameWeeklyTournamentModel::Initialize() {
  // The watcher started here waits before it first looks at the model, which is why the cache may
  // be loaded afterwards.
  TournamentModelBase::Initialize();
  _cachedData = CachedData::LoadOrCreate(StoreName, FormatVersion, nullptr);
  auto alive = alive_;
  // The player's signal may fire after the model is gone, so the flag is tested before the model
  // is touched.
  _mainPlayer->WeekHighscoreChangedSignal().AddListener(Callback<std::int32_t, std::int32_t>(
      [this, alive](std::int32_t, std::int32_t) {
        if (*alive) ModelChangedSignal.Dispatch();
      }));
}

bool GameWeeklyTournamentModel::CanRefreshFromBackend() const {
  return TournamentModelBase::CanRefreshFromBackend() && !_facebookManager->MainUserFriends().empty();
}

engine::RoutinePtr GameWeeklyTournamentModel::RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType timeout) {
  return [](GameWeeklyTournamentModel* self, std::shared_ptr<bool> alive,
            TimeoutBehaviourType timeout) -> engine::Coroutine {
    const std::int32_t total = self->_facebookManager->TotalFriendsCount();
    auto command = self->_commandFactory->Get<RequestFriendScoresCommand>();
    co_yield command->Run(self->_facebookManager->GetFacebookFriendIds(), total, timeout);
    if (!*alive) co_return;
    // The first test covers a server error, the second an answer that could not be parsed. Both
    // leave the cached rows and results untouched.
    if (command->WeeklyTournamentScoresCall->IsError() || !command->LoadedBackendData) co_return;
    self->_cachedData->CachedFriendModels = std::move(command->LoadedBackendData->WeeklyPlayerModels);
    // Replaces the results even when there are none. The end date is left alone, as it is set
    // separately.
    self->_cachedData->TournamentResults = std::move(command->LoadedBackendData->TournamentResults);
    self->ModelChangedSignal.Dispatch();
  }(this, alive_, timeout)
             .Share();
}

WtResponseData::BackendPlayerData GameWeeklyTournamentModel::CreateMainPlayerBackendData() const {
  return WtResponseData::BackendPlayerData::CreateFromMainPlayer(*_mainPlayer, _facebookManager->MainUser().UserId);
}

std::shared_ptr<GameWeeklyTournamentPlayerModel> GameWeeklyTournamentModel::CreateMainPlayerModel() const {
  return std::make_shared<GameWeeklyTournamentPlayerModel>(_facebookManager->MainUser(), CreateMainPlayerBackendData());
}

// The copied list still points to the cached friend rows, so the ranks written here land in the
// cache and are stored with the next save.
std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> GameWeeklyTournamentModel::GetAllSortedPlayerModels() {
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> rows(_cachedData->CachedFriendModels.begin(),
                                                                 _cachedData->CachedFriendModels.end());
  rows.push_back(CreateMainPlayerModel());
  // Equal scores come in no fixed order but still get consecutive ranks, so three rows with 700
  // become 1, 2 and 3.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->WeekHighscore() > b->WeekHighscore(); });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->Rank = static_cast<std::int32_t>(i + 1);
  return rows;
}

// Ranking writes into the cached rows, hence the cast: even this const query renews the stored
// ranks. It returns 0 if no row is recognised as the player's.
int GameWeeklyTournamentModel::GetMainPlayerRank() const {
  auto rows = const_cast<GameWeeklyTournamentModel*>(this)->GetAllSortedPlayerModels();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->IsMainPlayer(*_facebookManager)) return static_cast<int>(i + 1);
  return 0;
}

// Without an end date the week counts as running, and at the exact end it has not ended yet.
bool GameWeeklyTournamentModel::TournamentEnded() const {
  return _cachedData->EndOfTournament && *_cachedData->EndOfTournament < UtcDateTimeNow();
}

bool GameWeeklyTournamentModel::ShouldShowEoT() const {
  return _facebookManager->IsLoggedIn() && _cachedData->TournamentResults && !_cachedData->TournamentResults->empty();
}

// Saves at once but neither signals nor moves the notification, which follows with the next
// UpdateLocalNotifications.
void GameWeeklyTournamentModel::UpdateEndOfTournamentTime(engine::DateTime end) {
  _cachedData->EndOfTournament = end;
  SaveCache();
}

void GameWeeklyTournamentModel::ClearTournamentResults() {
  // Sent before the resets, while the model still holds the results and the end.
  _commandFactory->Get<WtSendTournamentTrackingCalls>()->SendEoT(::TournamentMode::Weekly);
  // Nothing is saved here, so the stored record keeps both values until the next save, and a run
  // started before that reads them back.
  _cachedData->TournamentResults.reset();
  _cachedData->EndOfTournament.reset();
}

void GameWeeklyTournamentModel::SaveCache() { _cachedData->Save(StoreName, nullptr); }
