/*
 * Runs the home screen: its pages and navigation buttons, and the order of events when it is
 * shown. Configure notes whether the tournaments are wanted and must come before the show, since
 * ShowBody reads that wish. A show goes through the pending notifications, then the tournaments or
 * the navigation bar, then the page's content and the base transition, after which AfterTransition
 * unlocks the HUD. Update compares the tracker's backend time with a process-wide last one and
 * starts the notifications again when it is newer.
 */
#include "shell/main_menu/new_home_root.h"

#include "engine/core/game_object.h"
#include "shell/home/home_root.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/popups/popup_commands.h"

namespace {
// Process-wide: it survives reloads of the menu within one run.
std::optional<engine::SystemTime>& LastSync() {
  // Empty means that no synchronization has been noted yet; Update then treats whatever time the
  // tracker has as new.
  static std::optional<engine::SystemTime> time;
  return time;
}
}  // namespace

std::optional<engine::SystemTime> NewHomeRoot::LastSynchronizationDateTime() { return LastSync(); }
void NewHomeRoot::ResetLastSynchronizationDateTime() { LastSync().reset(); }

void NewHomeRoot::UpdateTime() {
  LastSync() = GameSynchronizationTracker_ ? GameSynchronizationTracker_->LatestBackendSynchronizationUTCDateTime
                                           : std::nullopt;
}

void NewHomeRoot::Configure(bool openTournaments) {
  _openTournaments = openTournaments;
  if (_pagination) _pagination->SetEnabled(false);
  // A single page for now; Refresh later lays out one for each active button.
  SetupPages(1);
}

std::shared_ptr<engine::RoutineHandle> NewHomeRoot::ShowTournament(std::optional<TournamentMode> tournamentMode) {
  if (!_commandFactory) return nullptr;
  return _commandFactory->Get<ShowTournamentAsyncCommand>()->ExecuteAsync(tournamentMode);
}

namespace {
engine::Coroutine Nothing() { co_return; }
}  // namespace

// Nothing is loaded up front, as the page's content comes with OnSnappedToPage. A routine that
// ends at once gives callers something to wait on.
engine::RoutinePtr NewHomeRoot::LoadScenes() { return Nothing().Share(); }

void NewHomeRoot::OnSnappedToPage(int page) {
  // The same content is loaded for whichever page is reached. The callback has to cope with null.
  LoadAndConfigureAsync<HomeRoot>(page, [](HomeRoot* home) {
    if (home) home->Configure();
  });
}

void NewHomeRoot::OnSlidePage(float pageSlide) {
  // With one navigation button or none there is no range to spread over: the start.
  const int buttons = static_cast<int>(_navigationButtons.size());
  // The slide is mapped to the range from 0 to 1: with three buttons, page 1 gives 1 / 2 = 0.5 and
  // page 2 gives 1.
  TransitionSample(SceneTransition::HudMinimal, buttons > 1 ? pageSlide / static_cast<float>(buttons - 1) : 0.f);
}

void NewHomeRoot::TrackOpenMissions() {
  if (!_tracking) return;
  _tracking->Track("mission", {{"action", "open_missions"},
                               {"id", "NULL"},
                               {"progress", "NULL"},
                               {"kind", "NULL"},
                               {"goal", "NULL"},
                               {"type", "NULL"}});
}

void NewHomeRoot::OnGotoButtonPressed(int page) {
  if (page == _missionsPage) TrackOpenMissions();
  PagedSceneRoot::OnGotoButtonPressed(page);
}

void NewHomeRoot::GoToMissions() {
  if (_missionsPage < 0) return;
  // A show may still be waiting for its notifications and reads this flag afterwards; clearing it
  // keeps the tournaments from opening over the missions.
  _openTournaments = false;
  TrackOpenMissions();
  if (_pagination) _pagination->ScrollToPageNoAnimation(_missionsPage);
}

void NewHomeRoot::OnBackButton() {
  // Back does nothing while the screen does not accept input.
  if (!_canvasGroup || !_canvasGroup->interactable || !_commandFactory) return;
  // The prompt's yes sends the game to the background itself; a no leaves all as it was.
  _commandFactory->Get<ShowPromptPopupAsyncCommand>()->ShowPrompt([](bool) {});
}

void NewHomeRoot::Refresh() {
  NewHomeButtonSettings settings;
  // Each refresh starts again from the full button list, so a feature unlocked since the last one
  // gets its button back.
  settings.Setup(_buttonSettings);
  // Without the feature service everything counts as locked.
  auto unlocked = [this](GameFeature feature) { return _gameFeatures && _gameFeatures->IsUnlocked(feature); };
  if (!unlocked(GameFeature::MultiFriendSelector)) settings.Remove(NewHomeButtonType::Inbox);
  if (!unlocked(GameFeature::WoodenWheel)) settings.Remove(NewHomeButtonType::Wheel);
  if (!unlocked(GameFeature::Missions)) settings.Remove(NewHomeButtonType::Missions);
  // The number of entries decides: if it is unchanged, the pages, the buttons and the scroll
  // position stay as they are. Otherwise everything is laid out anew and the view returns to page
  // 0.
  if (_activeButtonSettings && _activeButtonSettings->Entries.size() == settings.Entries.size()) return;
  _activeButtonSettings = settings;
  // Looked up after the removals, because each removed entry shifts the ones behind it. A negative
  // index means there is no missions page, which GoToMissions checks for.
  _missionsPage = settings.IndexOf(NewHomeButtonType::Missions);
  SetupPages(static_cast<int>(settings.Entries.size()));
  SetupButtons();
  if (_pagination) _pagination->ScrollToPageNoAnimation(0);
}

void NewHomeRoot::SetupButtons() {
  const int count = _activeButtonSettings ? static_cast<int>(_activeButtonSettings->Entries.size()) : 0;
  for (int i = 0; i < static_cast<int>(_navigationButtons.size()); ++i) {
    if (!_navigationButtons[i]) continue;
    // Buttons beyond the entries are switched off: with four button objects and two entries,
    // indices 2 and 3 go inactive.
    _navigationButtons[i]->SetActive(i < count);
    if (i >= count) continue;
    if (auto button = _navigationButtons[i]->GetComponent<NewHomeButton>()) {
      // Dependencies go in first, so that Configure can already use them.
      if (_injector) _injector->Inject(*button);
      button->Configure(*_activeButtonSettings->Entries[i]);
    }
  }
}

void NewHomeRoot::LocalizeButtons() {
  if (!_activeButtonSettings) return;
  const int count = static_cast<int>(_activeButtonSettings->Entries.size());
  for (int i = 0; i < count && i < static_cast<int>(_navigationButtons.size()); ++i)
    if (_navigationButtons[i])
      if (auto button = _navigationButtons[i]->GetComponent<NewHomeButton>())
        button->Localize(*_activeButtonSettings->Entries[i]);
}

void NewHomeRoot::OnLanguageChanged() {
  UnloadUnused();
  LocalizeButtons();
}

engine::RoutinePtr NewHomeRoot::CustomTransition(SceneTransition from, SceneTransition to) {
  return ShowBody(engine::Ref<NewHomeRoot>(this), from, to).Share();
}

engine::Coroutine NewHomeRoot::ShowBody(engine::Ref<NewHomeRoot> self, SceneTransition from, SceneTransition to) {
  if (!self) co_return;
  if (to == SceneTransition::Show) {
    self->_navBarTransition = SceneTransition::Show;
    self->UpdateTime();
    if (self->PendingNotifications) {
      // The queue is polled instead of awaited so that the wait also ends when this screen is
      // destroyed. For the same reason self is checked again before it is used after a wait.
      auto queue = self->PendingNotifications->DisplayNotifications();
      while (self && queue && queue->IsRunning()) co_yield nullptr;
      if (!self) co_return;
    }
    // From here on Update may start the queue by itself when a newer synchronization arrives.
    self->_canUpdateNotifications = true;
    if (self->_openTournaments) {
      auto tournaments = self->ShowTournament(std::nullopt);
      while (self && tournaments && tournaments->IsRunning()) co_yield nullptr;
      if (!self) co_return;
    } else if (self->_hudAnimations) {
      self->_hudAnimations->TransitionNavBar(self->_navBarTransition);
    }
    self->_navBarTransition = SceneTransition::Show;
    self->_showOnce = true;
  }
  // A resume counts only once a show has got through its queue and tournaments; before that it
  // loads no page content.
  if (to == SceneTransition::Show || (to == SceneTransition::Resume && self->_showOnce)) {
    self->OnSnappedToPage(self->Page());
    self->_canUpdateNotifications = true;
  }
  if (to == SceneTransition::Hide || to == SceneTransition::Supsend) {
    if (self->_pagination) self->_pagination->SetEnabled(false);
    // A suspended screen keeps its permission to start notifications from Update; a hidden one
    // loses it.
    if (to == SceneTransition::Hide) self->_canUpdateNotifications = false;
  }
  // For a show, the base transition thus begins after the notifications and the tournaments are
  // over.
  engine::RoutinePtr base = self->PagedSceneRoot::CustomTransition(from, to);
  co_yield base;
}

void NewHomeRoot::AfterTransition(SceneTransition from, SceneTransition to) {
  PagedSceneRoot::AfterTransition(from, to);
  if (to != SceneTransition::Resume && to != SceneTransition::Show) return;
  // Done ahead of the state check below, so the HUD accepts input again even after a resume that
  // was overtaken.
  if (_hudAnimations && _hudAnimations->hudRoot && _hudAnimations->hudRoot->_canvasGroup)
    _hudAnimations->hudRoot->_canvasGroup->interactable = true;
  // A resume that a suspend overtook (a tab's screen opening meanwhile) selects nothing.
  if (TransitionState() != to) return;
  // After a show that opened the tournaments no page is selected; a resume selects page 0 in
  // either case.
  if (_hudAnimations && (to == SceneTransition::Resume || !_openTournaments)) _hudAnimations->SetPage(0, true);
}

void NewHomeRoot::Update() {
  PagedSceneRoot::Update();
  // The flag holds for one update: it is cleared here and raised again only in an update that
  // finds a newer time.
  synced_ = false;
  if (!_canUpdateNotifications || !GameSynchronizationTracker_) return;
  const auto latest = GameSynchronizationTracker_->LatestBackendSynchronizationUTCDateTime;
  if (!latest) return;
  // The comparison is strict and UpdateTime stores the time afterwards, so a synchronization is
  // handled once, even when the notifications cannot be displayed at that moment.
  if (!LastSync() || *LastSync() < *latest) {
    synced_ = true;
    if (PendingNotifications && PendingNotifications->CanDisplayNotifications()) PendingNotifications->DisplayNotifications();
    UpdateTime();
  }
}
