/*
 * Runs the refresh, the end-of-tournament watcher and the loading of opponents' records as
 * routines on the shared runner, for the three tournament modes. A refresh takes the single slot,
 * lets the concrete model talk to the server, then saves, signals and renews the notification. The
 * watcher uses that same refresh when a tournament has ended without results. The routines hold a
 * copy of the alive flag and test it after waiting, since the model may be destroyed meanwhile.
 */
#include "tournaments/models/tournament_model_base.h"

#include "economy/backend/utc_date_time.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"

// Listeners are dropped here, so anyone interested in changes must subscribe after this call.
template <class Interface>
void TournamentModelBase<Interface>::Initialize() {
  Interface::ModelChangedSignal.RemoveAllListeners();
  _coroutineRunner->StartRoutine(CheckForEoT(this, alive_).Share());
}

template <class Interface>
bool TournamentModelBase<Interface>::MeetsMinimumLevel() const {
  return _gameFeatures && _gameFeatures->IsUnlocked(this->GameFeature());
}

template <class Interface>
bool TournamentModelBase<Interface>::MeetsFacebookRequirement() const {
  return !this->RequiresFacebook() || (_facebookManager && _facebookManager->IsLoggedIn());
}

template <class Interface>
bool TournamentModelBase<Interface>::CanRefreshFromBackend() const {
  return !_refreshModelCoroutine && MeetsFacebookRequirement() && NetworkHelper::IsOnline();
}

// Returns null when refused, so callers must test the handle. The check is a virtual call, which
// lets a model add conditions, as the weekly one does for players without friends.
template <class Interface>
std::shared_ptr<engine::RoutineHandle> TournamentModelBase<Interface>::RefreshModelFromBackend(
    float delaySeconds, TimeoutBehaviourType timeout) {
  if (!this->CanRefreshFromBackend()) return nullptr;
  // Numbers this refresh, so that its cleanup can tell whether the slot has since passed to a
  // later one.
  const std::uint64_t generation = ++refreshGeneration_;
  auto handle = _coroutineRunner->StartRoutine(
      RefreshModelFromBackendEnumerator(this, alive_, generation, delaySeconds, timeout).Share());
  // A routine that ended inside the call (a fault in its first step) has cleared nothing yet.
  if (handle && !handle->IsDone()) _refreshModelCoroutine = handle;
  return handle;
}

template <class Interface>
engine::Coroutine TournamentModelBase<Interface>::RefreshModelFromBackendEnumerator(TournamentModelBase* self,
                                                                                    std::shared_ptr<bool> alive,
                                                                                    std::uint64_t generation,
                                                                                    float delaySeconds,
                                                                                    TimeoutBehaviourType timeout) {
  // Frees the slot however the routine ends (finished, faulted or stopped), unless a
  // later refresh holds it.
  struct FreeSlot {
    TournamentModelBase* model;
    std::shared_ptr<bool> alive;
    std::uint64_t generation;
    ~FreeSlot() {
      // The flag is read first because the model may already be gone when the frame is destroyed.
      // It can be read then because the routine shares its ownership.
      if (*alive && model->refreshGeneration_ == generation) model->_refreshModelCoroutine = nullptr;
    }
  } freeSlot{self, alive, generation};
  if (delaySeconds > 0.01f) {
    auto wait = std::make_shared<engine::WaitForSeconds>(delaySeconds);
    co_yield wait;
    if (!*alive) co_return;
  }
  auto internal = self->RefreshModelFromBackendEnumeratorInternal(timeout);
  co_yield internal;
  if (!*alive) co_return;
  // Also reached after a server error, which the internal routine ends normally. An exception
  // skips it, so nothing is saved or signalled then.
  self->SaveCache();
  self->ModelChangedSignal.Dispatch();
  // A listener may have destroyed the model during the signal, so the flag is tested again
  // although nothing was awaited.
  if (!*alive) co_return;
  self->UpdateLocalNotifications();
  self->_refreshModelCoroutine = nullptr;
}

// Wakes 30 seconds after the last pass ended and stops once the model is gone. Waiting results are
// offered without a request; otherwise an ended tournament is refreshed after one more second, and
// results that arrive are offered in the same pass.
template <class Interface>
engine::Coroutine TournamentModelBase<Interface>::CheckForEoT(TournamentModelBase* self, std::shared_ptr<bool> alive) {
  self->_eotCheckWait = std::make_shared<engine::WaitForSeconds>(EndOfTournamentCheckSeconds);
  auto wait = self->_eotCheckWait;
  auto offerResults = [self] {
    if (self->_pendingNotifications && self->_pendingNotifications->CanDisplayNotifications())
      self->_pendingNotifications->DisplayNotifications();
  };
  while (true) {
    co_yield wait;
    if (!*alive) co_return;
    if (!self->TournamentEnded()) continue;
    if (self->ShouldShowEoT()) {
      offerResults();
      continue;
    }
    // Offline, or with another refresh running, the pass is given up and the next one tries again.
    if (!self->CanRefreshFromBackend()) continue;
    if (auto refresh = self->RefreshModelFromBackend(EndOfTournamentRefreshDelaySeconds, TimeoutBehaviourType::Wait)) {
      co_yield refresh;
      if (!*alive) co_return;
    }
    if (self->ShouldShowEoT()) offerResults();
  }
}

// Cancelling comes before the early returns, so an outdated notification disappears even when
// there is no end or too little time is left. An end 86400 seconds away fires after 86400 - 18000
// = 68400 seconds.
template <class Interface>
void TournamentModelBase<Interface>::UpdateLocalNotifications() {
  if (!_localNotifications) return;
  const auto type = LocalNotifications::GetTypeFromTournament(this->TournamentMode());
  _localNotifications->Cancel(type);
  auto end = this->GetEndOfTournamentDate();
  if (!end) return;
  const std::int64_t fireSeconds = UnixSecondsOf(*end) - SecondsBeforeEoTLocalNotification;
  if (fireSeconds <= UnixSecondsOf(UtcDateTimeNow())) return;
  _localNotifications->Schedule(type, std::chrono::system_clock::time_point(std::chrono::seconds(fireSeconds)));
}

template <class Interface>
void TournamentModelBase<Interface>::LoadFacebookOpponentsData(std::vector<std::shared_ptr<Player>> players) {
  _coroutineRunner->StartRoutine(LoadFacebookOpponentsDataEnumerator(this, alive_, std::move(players)).Share());
}

template <class Interface>
engine::Coroutine TournamentModelBase<Interface>::LoadFacebookOpponentsDataEnumerator(
    TournamentModelBase* self, std::shared_ptr<bool> alive, std::vector<std::shared_ptr<Player>> players) {
  for (const auto& player : players) {
    if (!player || !player->FacebookUserData || player->FacebookUserData->UserId.empty()) continue;
    // The id is copied because the player's record may be replaced while the load is waiting.
    const std::string id = player->FacebookUserData->UserId;
    if (auto user = self->_facebookManager->GetUserData(id)) {
      player->FacebookUserData = *user;
      continue;
    }
    if (auto load = self->_facebookManager->LoadOtherUser(id)) {
      co_yield load;
      if (!*alive) co_return;
    }
    // The manager is asked again, since the load's own outcome is not inspected. On a miss the
    // player keeps the old record.
    if (auto user = self->_facebookManager->GetUserData(id))
      player->FacebookUserData = *user;
    else
      ZynDebug::LogWarning("", "[Model] FB info could not be loaded for " + id);
  }
  self->ModelChangedSignal.Dispatch();
}

// The member bodies live in this source, so another interface needs its own line here and in the
// header, or linking fails.
template class TournamentModelBase<WeeklyTournamentModel>;
template class TournamentModelBase<GlobalTournamentModel>;
template class TournamentModelBase<TeamBattleModel>;
