/*
 * Picks the main-menu popups that are due and plays them one after another in a single coroutine.
 * Initialize has to come first, since it builds the provider list that the checks and the choice
 * walk through. DisplayNotifications starts DisplayRoutine, which has ChooseNotifications fill
 * _chosen, runs those providers in turn and then runs the post actions they left behind. The round
 * count noted by Initialize and by each display decides which origin is tracked.
 */
#include "meta/popup_queue/pending_notifications.h"

#include <exception>
#include <string>

#include "foundation/logging/zyn_debug.h"
#include "shell/scenes/scene_root.h"
#include "shell/splash/splash_screen.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/tracking.h"

namespace {

bool Registered(const char* rootName) { return static_cast<bool>(SceneRoot::GetInstanceByName(rootName)); }

void LogFailure(const std::string& what, std::exception_ptr error) {
  ZynDebug::LogException(error, "Popup queue: " + what + " failed");
}

}  // namespace

std::int32_t PendingNotifications::TrackedPlayedRounds() {
  using Zintu::Services::Tracking::Tracking;
  if (!Tracking::IsInitialized()) return 0;
  return Tracking::roundTracker().GetRoundData().PlayedRoundsInTotal();
}

PendingNotifications::PendingNotifications(ProviderListFactory providers)
    : PlayedRounds(&TrackedPlayedRounds), _providerListFactory(std::move(providers)) {}

void PendingNotifications::Initialize() {
  if (!_temporalData) _temporalData = std::make_shared<TemporalNotificationData>();
  _providers = _providerListFactory ? _providerListFactory() : Providers{};
  for (auto& provider : _providers) {
    if (!provider) continue;
    if (_injector) _injector->Inject(*provider);
    provider->Initialize();
  }
  // Drops the null entries skipped above, because the later loops dereference each provider
  // without a check.
  std::erase(_providers, nullptr);
  _chosen.reserve(_providers.size());
  _lastSeenRoundCount = PlayedRounds();
}

bool PendingNotifications::CanDisplayNotifications() const {
  if (DisplayRunning()) return false;
  if (!Registered("MainMenuHudRoot") || Registered("AdOfferRoot") || Registered("AdOfferRewardPopupRoot")) return false;
  for (const auto& provider : _providers)
    if (provider->MeetsCooldownRequirement() && provider->HasNotification()) return true;
  return false;
}

std::shared_ptr<engine::RoutineHandle> PendingNotifications::DisplayNotifications() {
  // A call during a display gets the handle of the running one instead of starting a second.
  if (DisplayRunning()) return _displayRoutine;
  if (!_coroutineRunner) return nullptr;
  // The coroutine holds a shared pointer to the queue, which keeps it alive across the yields; the
  // queue must therefore itself be owned by a shared_ptr.
  _displayRoutine = _coroutineRunner->StartRoutine(DisplayRoutine(shared_from_this()).Share());
  return _displayRoutine;
}

const PendingNotifications::Providers& PendingNotifications::ChooseNotifications() {
  _chosen.clear();
  int optional = 0;
  for (const auto& provider : _providers) {
    const bool mandatory = provider->IsMandatory();
    // Reaching the limit does not end the loop, as a mandatory kind may still follow. With a limit
    // of 1 and optional, optional, mandatory all due, the first and third are chosen.
    if (!(optional < MaxOptionalNotifications || mandatory)) continue;
    if (!provider->MeetsCooldownRequirement() || !provider->HasNotification()) continue;
    _chosen.push_back(provider);
    if (!mandatory) ++optional;
  }
  return _chosen;
}

void PendingNotifications::TrackPopup(const NotificationProvider& provider, Origin origin) {
  const std::string name = provider.TrackingPopupName();
  if (name.empty() || !_tracking) return;
  _tracking->Track("popups", {{"popup_action", "open"}, {"popup_name", name}, {"ref", OriginName(origin)}});
}

engine::Coroutine PendingNotifications::DisplayRoutine(std::shared_ptr<PendingNotifications> self) {
  const std::int32_t rounds = self->PlayedRounds();
  // If Initialize noted 5 rounds, a display at 5 counts as Login and one at 6 as EoR. A further
  // display at 6 is Login again, because the count is updated next.
  const Origin origin = self->_lastSeenRoundCount == rounds ? Origin::Login : Origin::EoR;
  self->_lastSeenRoundCount = rounds;

  self->_postActions.clear();
  self->ChooseNotifications();
  // Leaves before the splash, the modal layer and the events are touched, so an empty choice
  // dispatches neither DisplayBegan nor DisplayEnded.
  if (self->_chosen.empty()) co_return;

  SplashScreen::Dismiss();
  if (self->_modalSceneManager) self->_modalSceneManager->PauseResume(true);
  self->DisplayBegan.Dispatch();

  // Each popup and each post action runs as a routine of its own, so that one that fails
  // is logged and the display still resumes the modal layer and ends.
  const Providers chosen = self->_chosen;
  for (const auto& provider : chosen) {
    self->TrackPopup(*provider, origin);
    engine::RoutinePtr popup;
    try {
      // The catch covers only what is thrown while the routine is being made; a failure while it
      // runs is seen through IsFaulted below.
      popup = provider->RunNotification(self->_postActions);
    } catch (...) {
      LogFailure(provider->TypeName(), std::current_exception());
    }
    // Reached both when the provider has nothing to wait for and when it threw; either way the
    // queue yields once and goes on.
    if (!popup) {
      co_yield nullptr;
      continue;
    }
    std::shared_ptr<engine::RoutineHandle> running = self->_coroutineRunner->StartRoutine(std::move(popup));
    co_yield running;
    if (running->IsFaulted()) ZynDebug::LogWarning("Popup queue", provider->TypeName() + " failed; the queue goes on");
  }

  // Undoes the pause before the post actions start, so they run with the modal layer resumed.
  if (self->_modalSceneManager) {
    self->_modalSceneManager->PauseResume(false);
    self->_modalSceneManager->ResumeTop();
  }

  // Actions appended while these run are run too.
  for (std::size_t i = 0; i < self->_postActions.size(); ++i) {
    // Takes a copy of the pointer by index, because an action appended during the yield may move
    // the vector's storage.
    engine::RoutinePtr action = self->_postActions[i];
    if (!action) continue;
    std::shared_ptr<engine::RoutineHandle> running = self->_coroutineRunner->StartRoutine(std::move(action));
    co_yield running;
    if (running->IsFaulted()) ZynDebug::LogWarning("Popup queue", "a post action failed; the queue goes on");
  }

  // Dispatched only after the last post action has finished, and before the lists of this display
  // are cleared.
  self->DisplayEnded.Dispatch();
  self->_postActions.clear();
  self->_chosen.clear();
}
