/*
 * Turns "/gt/setup" answers into a cached tournament record and derives state, standings and end
 * results from it. Three commands share one sender and leave the parsed answer in Response, which
 * MergeResponse copies over the cache. A refresh or score change then dispatches
 * ModelChangedSignal, which empties the sorted player list so that the next reader rebuilds it.
 * Initialize registers that listener and loads the stored cache, so it comes before other use.
 */
#include "tournaments/models/global_tournament_model.h"

#include <algorithm>

#include "economy/backend/utc_date_time.h"
#include "economy/backend/wire_enum_converter.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"
#include "telemetry/tournament_tracking/send_tournament_tracking_calls.h"

void GameGlobalTournamentPlayerModel::Describe(JsonFields<GameGlobalTournamentPlayerModel>& f) {
  f.Base<Player>()
      .Field("BackendUserData", &GameGlobalTournamentPlayerModel::BackendUserData)
      .Field("Rank", &GameGlobalTournamentPlayerModel::Rank);
}

// --- Rewards -----------------------------------------------------------------------

void GlobalTournamentRewards::Describe(JsonFields<GlobalTournamentRewards>& f) {
  WireKeyedMapField(f, "_rewardsConfig", &GlobalTournamentRewards::_rewardsConfig);
}

bool GlobalTournamentRewards::HasRewardsForPosition(GlobalTournamentLeague league, std::int32_t position) const {
  auto it = _rewardsConfig.find(league);
  // Position is zero-based: with three entries for a league, 0 to 2 pass and 3 fails. The negative
  // test matters because GetRewardsForPosition casts the position to an unsigned index.
  return it != _rewardsConfig.end() && position >= 0 && position < static_cast<std::int32_t>(it->second.size());
}

std::vector<GlobalTournamentRewards::Reward> GlobalTournamentRewards::GetRewardsForPosition(GlobalTournamentLeague league,
                                                                                           std::int32_t position) const {
  if (!HasRewardsForPosition(league, position)) {
    ZynDebug::LogWarning("", "[GT] No rewards for position " + std::to_string(position) + " in league " +
                                 std::string(engine::EnumName(league)));
    return {};
  }
  return _rewardsConfig.at(league)[static_cast<std::size_t>(position)];
}

std::vector<std::vector<GlobalTournamentRewards::Reward>> GlobalTournamentRewards::GetRewardsForLeague(
    GlobalTournamentLeague league) const {
  auto it = _rewardsConfig.find(league);
  return it == _rewardsConfig.end() ? std::vector<std::vector<Reward>>{} : it->second;
}

// --- Commands ----------------------------------------------------------------------

namespace {
// Sends one "/gt/setup" and gives its parsed answer, or none after an error.
engine::Coroutine SendSetup(std::shared_ptr<Backend> backend, std::shared_ptr<GlobalTournamentSetupCall> call,
                            std::optional<GlobalTournamentSetupResponse>* response, std::shared_ptr<void> keep) {
  // The response pointer leads into the command that started this call. The keep parameter is
  // copied into the coroutine frame and holds that command alive while the request is pending,
  // even if the caller drops it.
  co_yield backend->Request(call, TimeoutBehaviourType::Wait);
  if (call->IsError()) {
    ZynDebug::LogWarning("", "Error calling /gt/setup: " + call->Response().ErrorDescription.value_or(""));
    co_return;
  }
  // The assignment happens after parsing has succeeded, so an exception leaves the response empty
  // and the command counts as failed.
  try {
    *response = call->ParseResponse();
  } catch (const std::exception& e) {
    ZynDebug::LogWarning("", std::string("Error calling /gt/setup: ") + e.what());
  }
  (void)keep;
}
}  // namespace

engine::RoutinePtr RequestSetupCommand::Run() {
  auto call = std::make_shared<GlobalTournamentSetupCall>(false, std::nullopt);
  return SendSetup(_backend, call, &Response, shared_from_this()).Share();
}

engine::RoutinePtr RequestPlacementCommand::Run() {
  auto call = std::make_shared<GlobalTournamentSetupCall>(true, std::nullopt);
  return SendSetup(_backend, call, &Response, shared_from_this()).Share();
}

engine::RoutinePtr RequestQualificationCommand::Run(std::int32_t score) {
  auto call = std::make_shared<GlobalTournamentSetupCall>(true, score);
  return SendSetup(_backend, call, &Response, shared_from_this()).Share();
}

// --- The model ---------------------------------------------------------------------

void GameGlobalTournamentModel::CachedData::Describe(JsonFields<CachedData>& f) {
  f.Field("TournamentEnded", &CachedData::TournamentEnded)
      .Field("TournamentExpired", &CachedData::TournamentExpired)
      .Field("EndOfTournament", &CachedData::EndOfTournament)
      .Field("RewardsConfig", &CachedData::RewardsConfig)
      .Field("TournamentResults", &CachedData::TournamentResults)
      .Field("MainPlayerModel", &CachedData::MainPlayerModel)
      .Field("PlayerModels", &CachedData::PlayerModels)
      .Field("WasUnlockedAlready", &CachedData::WasUnlockedAlready)
      .Field("ShownTutorialTapPlayerProfile", &CachedData::ShownTutorialTapPlayerProfile);
}

void GameGlobalTournamentModel::Initialize() {
  TournamentModelBase::Initialize();
  auto alive = alive_;
  // The captured copy of the shared flag outlives this object, so the test is valid even when the
  // this pointer no longer is.
  ModelChangedSignal.AddListener(Callback<>([this, alive] {
    if (*alive) OnModelChanged();
  }));
  // Replaces the default record made with the object, so references from Rewards() or Cache()
  // taken before this point are left dangling.
  _cachedData = CachedData::LoadOrCreate(StoreName, FormatVersion, nullptr);
}

bool GameGlobalTournamentModel::TournamentEnded() const {
  if (GetState() == GtState::TournamentEndedShowResults) return true;
  return _cachedData->EndOfTournament && *_cachedData->EndOfTournament < UtcDateTimeNow();
}

std::optional<engine::DateTime> GameGlobalTournamentModel::GetEndOfTournamentDate() const {
  // A date may be cached in other states too, for instance while results wait to be shown, but it
  // is held back then.
  if (GetState() != GtState::Active) return std::nullopt;
  return _cachedData->EndOfTournament;
}

std::optional<GlobalTournamentLeague> GameGlobalTournamentModel::League() const {
  if (!_cachedData->MainPlayerModel) return std::nullopt;
  return _cachedData->MainPlayerModel->BackendUserData.League;
}

std::optional<std::string> GameGlobalTournamentModel::LeagueId() const {
  if (!_cachedData->MainPlayerModel) return std::nullopt;
  return _cachedData->MainPlayerModel->BackendUserData.CurrentLeagueId;
}

bool GameGlobalTournamentModel::NeedsQualificationBeforeEoR() const {
  // All three are needed: a cached main player, a league for that player and an end date. One
  // missing piece is enough to ask for qualification.
  return !(_cachedData->MainPlayerModel && _cachedData->MainPlayerModel->BackendUserData.League &&
           _cachedData->EndOfTournament);
}

GameGlobalTournamentModel::GtState GameGlobalTournamentModel::GetState() const {
  // The order decides which state wins. Missing requirements hide everything else, and missing
  // qualification hides waiting results, so those show up once league and end date are known.
  if (!MeetsMinimumRequirements()) return GtState::Locked;
  if (NeedsQualificationBeforeEoR()) return GtState::NeedsQualification;
  if (_cachedData->TournamentResults) return GtState::TournamentEndedShowResults;
  return GtState::Active;
}

std::vector<std::shared_ptr<GlobalTournamentPlayerModel>> GameGlobalTournamentModel::GetAllSortedPlayerModels() {
  // An empty list is the sign to rebuild. A filled one is returned as it stands, so a changed
  // score moves a player once ModelChangedSignal has cleared the list.
  if (!_sortedPlayers.empty()) return _sortedPlayers;
  _sortedPlayers.reserve(25);
  if (_cachedData->MainPlayerModel) _sortedPlayers.push_back(_cachedData->MainPlayerModel);
  for (const auto& opponent : _cachedData->PlayerModels) _sortedPlayers.push_back(opponent);
  // Highest score first. std::sort is not stable, so players with equal scores come in no fixed
  // order.
  std::sort(_sortedPlayers.begin(), _sortedPlayers.end(),
            [](const auto& a, const auto& b) { return a->Score() > b->Score(); });
  // Ranks follow the index, so ties still get different ranks: scores 80, 80 and 50 become 1, 2
  // and 3. The objects are shared with the cache, so the next save stores these ranks.
  for (std::size_t i = 0; i < _sortedPlayers.size(); ++i) _sortedPlayers[i]->Rank = static_cast<std::int32_t>(i + 1);
  return _sortedPlayers;
}

int GameGlobalTournamentModel::GetMainPlayerCurrentRank() const {
  // The list is built lazily, hence the const_cast: this const call may fill the list and write
  // ranks.
  auto players = const_cast<GameGlobalTournamentModel*>(this)->GetAllSortedPlayerModels();
  for (std::size_t i = 0; i < players.size(); ++i)
    if (_facebookManager->IsMainPlayer(players[i]->FacebookUserData)) return static_cast<int>(i + 1);
  // Fallback when no entry is the main player, which includes an empty list.
  return 1;
}

// Overwrites the tournament fields, main player and opponents, so a locally raised score gives way
// to the answer's score. It neither saves nor signals; that is up to the caller.
void GameGlobalTournamentModel::MergeResponse(const GlobalTournamentSetupResponse& response) {
  CachedData& cache = *_cachedData;
  cache.TournamentEnded = response.TournamentEnded;
  cache.TournamentExpired = response.TournamentExpired;
  cache.EndOfTournament = response.EndOfTournamentDateTime;
  cache.RewardsConfig = GlobalTournamentRewards(response.RewardsConfig);
  // A previous ranking marks real results. Without one the field is cleared, because its mere
  // presence lets GetState report TournamentEndedShowResults.
  if (response.TournamentResults.PreviousRanking)
    cache.TournamentResults = response.TournamentResults;
  else
    cache.TournamentResults.reset();

  GlobalTournamentBackendPlayerModel own;
  own.Country = response.Country;
  own.CurrentLeagueId = response.CurrentLeagueId;
  own.HighestLeague = response.HighestLeague;
  own.League = response.League;
  own.ProfileImage = response.ProfileImage;
  own.Score = response.Score;
  cache.MainPlayerModel = std::make_shared<GameGlobalTournamentPlayerModel>(_facebookManager->MainUser(), own);

  cache.PlayerModels.clear();
  for (const auto& [key, opponent] : response.Opponents) {
    auto user = _facebookManager->GetUserData(opponent.FacebookUserId);
    // An opponent unknown to the Facebook manager gets a record with the id and empty strings, so
    // the entry is still listed.
    if (!user) user = ::FacebookUserData(opponent.FacebookUserId, "", "", "");
    cache.PlayerModels.push_back(std::make_shared<GameGlobalTournamentPlayerModel>(
        user, static_cast<const GlobalTournamentBackendPlayerModel&>(opponent)));
  }
}

engine::RoutinePtr GameGlobalTournamentModel::RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType) {
  // The lambda captures nothing and gets its state as parameters, which are copied into the
  // coroutine frame. Captures would live in the temporary lambda and be gone once this statement
  // ends.
  return [](GameGlobalTournamentModel* self, std::shared_ptr<bool> alive) -> engine::Coroutine {
    auto setup = self->_commandFactory->Get<RequestSetupCommand>();
    co_yield setup->Run();
    // The flag is tested first because self may be gone after the wait. A failed setup leaves the
    // cache as it was and sends no signal.
    if (!*alive || !setup->Success()) co_return;
    self->MergeResponse(*setup->Response);
    // Reads the flags just merged, so the merge has to come first. If the placement fails, the
    // first answer stays in the cache.
    if (self->ShouldRequestPlacement()) {
      auto placement = self->_commandFactory->Get<RequestPlacementCommand>();
      co_yield placement->Run();
      if (!*alive) co_return;
      if (placement->Success()) self->MergeResponse(*placement->Response);
    }
    self->LoadFacebookOpponentsData(
        std::vector<std::shared_ptr<Player>>(self->_cachedData->PlayerModels.begin(), self->_cachedData->PlayerModels.end()));
    if (!*alive) co_return;
    self->ModelChangedSignal.Dispatch();
    self->SaveCache();
  }(this, alive_)
             .Share();
}

std::shared_ptr<engine::RoutineHandle> GameGlobalTournamentModel::RequestQualification(std::int32_t score) {
  // One qualification runs at a time. A second caller gets the running handle, and its score is
  // not sent.
  if (_qualificationRoutine && !_qualificationRoutine->IsDone()) return _qualificationRoutine;
  const std::uint64_t generation = ++qualificationGeneration_;
  auto routine = [](GameGlobalTournamentModel* self, std::shared_ptr<bool> alive, std::int32_t score,
                    std::uint64_t generation) -> engine::Coroutine {
    // Frees the slot however the routine ends, unless a later qualification holds it.
    struct FreeSlot {
      GameGlobalTournamentModel* model;
      std::shared_ptr<bool> alive;
      std::uint64_t generation;
      ~FreeSlot() {
        // A routine may be destroyed late, after a newer one has taken the slot. If number 1 ends
        // while the counter is at 2, the newer handle is left alone.
        if (*alive && model->qualificationGeneration_ == generation) model->_qualificationRoutine = nullptr;
      }
    } freeSlot{self, alive, generation};
    auto command = self->_commandFactory->Get<RequestQualificationCommand>();
    co_yield command->Run(score);
    if (!*alive) co_return;
    if (command->Response) {
      self->MergeResponse(*command->Response);
      self->SaveCache();
    }
    self->_qualificationRoutine = nullptr;
  }(this, alive_, score, generation);
  auto handle = _coroutineRunner->StartRoutine(std::move(routine).Share());
  // The routine may already have finished inside StartRoutine; storing its handle then would fill
  // the slot again after it was freed.
  if (handle && !handle->IsDone()) _qualificationRoutine = handle;
  return handle;
}

void GameGlobalTournamentModel::SetHighscoreIfImproved(std::int32_t score) {
  if (_cachedData->MainPlayerModel && _cachedData->MainPlayerModel->BackendUserData.Score < score) SetHighscore(score);
}

void GameGlobalTournamentModel::SetHighscore(std::int32_t score) {
  if (!_cachedData->MainPlayerModel) return;
  // Written without comparison, so a lower score is accepted here; SetHighscoreIfImproved adds the
  // check.
  _cachedData->MainPlayerModel->BackendUserData.Score = score;
  SaveCache();
  ModelChangedSignal.Dispatch();
}

void GameGlobalTournamentModel::OnTutorialTapPlayerProfileShown() {
  _cachedData->ShownTutorialTapPlayerProfile = true;
  SaveCache();
}

void GameGlobalTournamentModel::UpdateMainPlayerProfile(std::string country, ProfileImage profileImage) {
  if (!_cachedData->MainPlayerModel) return;
  _cachedData->MainPlayerModel->BackendUserData.ProfileImage = profileImage;
  _cachedData->MainPlayerModel->BackendUserData.Country = std::move(country);
  ModelChangedSignal.Dispatch();
}

GameGlobalTournamentModel::Result GameGlobalTournamentModel::ResultForRanking(std::optional<std::int32_t> ranking) {
  // No ranking, or one below 1, counts as staying. Otherwise 1 to 5 move up, 6 to 19 stay, and 20
  // or worse goes down.
  if (!ranking || *ranking <= 0) return Result::Remain;
  if (*ranking <= 5) return Result::Promoted;
  if (*ranking <= 19) return Result::Remain;
  return Result::Relegated;
}

GameGlobalTournamentModel::Result GameGlobalTournamentModel::GetEndOfTournamentResultStatus() const {
  return ResultForRanking(_cachedData->TournamentResults ? _cachedData->TournamentResults->PreviousRanking : std::nullopt);
}

GameGlobalTournamentModel::TakenResults GameGlobalTournamentModel::GetAndResetTournamendResults() {
  TakenResults taken;
  taken.Results = _cachedData->TournamentResults;
  if (taken.Results && taken.Results->PreviousRanking) {
    _commandFactory->Get<GtSendTournamentTrackingCalls>()->SendEoT(::TournamentMode::GlobalTournament);
    // The status is read from the cached results, so this must run before the reset. A ranking of
    // 3 looks up position 2 in the table. The rewards are handed to the caller, not credited here.
    if (GetEndOfTournamentResultStatus() == Result::Promoted)
      taken.Rewards = _cachedData->RewardsConfig.GetRewardsForPosition(taken.Results->PreviousLeague,
                                                                       *taken.Results->PreviousRanking - 1);
  }
  _cachedData->TournamentResults.reset();
  return taken;
}

void GameGlobalTournamentModel::SaveCache() { _cachedData->Save(StoreName, nullptr); }
