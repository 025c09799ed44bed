/*
 * Keeps the bar's buttons, highlight and missions fill in step with the selected page, and opens
 * or closes the tab screens to match. Refresh builds the filtered entry list that page numbers
 * index, so it runs before a page is looked up. A tap enters at OnGotoButtonPressed, which sets
 * _page, moves the highlight, refreshes and takes one FollowStep; if the screens do not agree yet,
 * FollowPage repeats that step frame by frame. Page -1 stands for the tournament overview, 0 and
 * up for button slots.
 */
#include "shell/hud/main_menu_nav_bar_root.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "foundation/network/network_helper.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/popups/popup_commands.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/scenes/scene_load_guard.h"

void MainMenuNavBarRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  NavBarSceneRoot::VisitReferences(visit);
  visit("_navigationButtons", _navigationButtons);
  visit("_missionsFill", _missionsFill);
  visit("_missionsFillHighlighted", _missionsFillHighlighted);
}

void MainMenuNavBarRoot::OnPostConstruct() {
  if (_hudAnimations) _hudAnimations->navBarRoot = engine::Ref<NavBarSceneRoot>(this);
  NavBarSceneRoot::OnPostConstruct();
}

void MainMenuNavBarRoot::Configure() {
  Refresh();
  MoveHighlight(false);
  // Configure may run again to redraw, but the listeners are added once. The mission manager has
  // to be there on the first call, since later calls return before the subscription.
  if (_configured) return;
  _configured = true;
  auto self = engine::Ref<MainMenuNavBarRoot>(this);
  LocalizationService::Instance().LanguageChanged.Add(this, [self] {
    if (self) self->LocalizeButtons();
  });
  if (_missionManager) {
    // Kept in a field because OnDestroy needs the same callback object to unsubscribe.
    _missionListener = std::make_unique<Callback<MissionModel&>>([self](MissionModel&) {
      if (self) self->RefreshMissions(true);
    });
    _missionManager->MissionChanged.AddListener(*_missionListener);
  }
}

// Gives null for an index outside the slots, an unset slot or a slot without the component, so
// callers test the result.
NewHomeButton* MainMenuNavBarRoot::ButtonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_navigationButtons.size()) || !_navigationButtons[index]) return nullptr;
  return _navigationButtons[index]->GetComponent<NewHomeButton>().Get();
}

void MainMenuNavBarRoot::Refresh() {
  NewHomeButtonSettings settings;
  // The removals work on this copy and leave _buttonSettings whole, so a feature unlocked later
  // gets its button back on the next Refresh.
  settings.Setup(_buttonSettings);
  // Pages 0 and -1 keep the home entry in slot 0. On other pages a tournament mode without an
  // entry of its own keeps it too.
  if (_page > 0 && !settings.Entries.empty()) {
    if (auto* overview = ITournamentOverview::Find())
      if (auto entry = _tournamentButtonSettings.GetEntry(static_cast<int>(overview->CurrentTournamentMode())))
        settings.Entries[0] = entry;
  }
  auto unlocked = [this](GameFeature feature) { return _gameFeatures && _gameFeatures->IsUnlocked(feature); };
  // Removal closes gaps: with home, inbox, wheel, missions and settings, a locked wheel moves
  // missions from index 3 to 2 and settings from 4 to 3. Page numbers follow the shortened list.
  if (!unlocked(GameFeature::MultiFriendSelector)) settings.Remove(NewHomeButtonType::Inbox);
  if (!unlocked(GameFeature::WoodenWheel)) settings.Remove(NewHomeButtonType::Wheel);
  if (!unlocked(GameFeature::Missions)) settings.Remove(NewHomeButtonType::Missions);
  _activeButtonSettings = settings;

  const int count = static_cast<int>(settings.Entries.size());
  for (int i = 0; i < static_cast<int>(_navigationButtons.size()); ++i) {
    if (!_navigationButtons[i]) continue;
    _navigationButtons[i]->SetActive(i < count);
    if (i >= count) continue;
    if (NewHomeButton* button = ButtonAt(i)) {
      // The button needs its injector before Configure, which uses it to fill the badge view.
      if (_injector) _injector->Inject(*button);
      button->Configure(*settings.Entries[i]);
    }
  }
  CentreButtons(count);
  RefreshMissions(false);
}

// The shown buttons are the first slots of the row: the row moves so that they stand in the
// middle of the bar (the highlight moves with it, so its sampled places stay right).
void MainMenuNavBarRoot::CentreButtons(int count) {
  if (_navigationButtons.empty() || !_navigationButtons[0]) return;
  engine::GameObject& first = *_navigationButtons[0];
  auto slot = first.GetComponent<engine::RectTransform>();
  engine::Transform* row = first.transform().parent();
  if (!slot || !row) return;
  auto rowRect = row->gameObject().GetComponent<engine::RectTransform>();
  if (!rowRect) return;
  const int slots = static_cast<int>(_navigationButtons.size());
  // With 5 slots, 3 of them shown and a slot width of 100, x becomes (5 - 3) * 100 * 0.5 = 100. It
  // is set rather than added, so repeated calls do not drift.
  rowRect->anchoredPosition.x = static_cast<float>(slots - count) * slot->sizeDelta.x * 0.5f;
}

void MainMenuNavBarRoot::RefreshMissions(bool animated) {
  const int points = _missionManager ? _missionManager->Points() : 0;
  // 3 points give 3 / 5 = 0.6, and 7 points are held at 1.
  const float fill = std::clamp(static_cast<float>(points) / MissionPointsForFull, 0.f, 1.f);
  auto apply = [&](const engine::Ref<engine::Image>& image, engine::TweenHandle& tween) {
    if (!image) return;
    // A tween still running would go on writing over the new fill.
    tween.Kill();
    if (animated)
      tween = engine::tweens::FillAmount(*image, fill, MissionsFillSeconds);
    else
      image->fillAmount = fill;
  };
  apply(_missionsFill, _fill);
  apply(_missionsFillHighlighted, _fillHighlighted);
}

float MainMenuNavBarRoot::HighlightPosition(int page) const {
  // Without buttons there is nothing to divide by: the highlight rests at the start.
  if (_navigationButtons.empty()) return 0.f;
  // Divides by all slots, shown or not: with 5 slots, page -1 gives 0, page 0 gives 0.2 and page 4
  // gives 1.
  return static_cast<float>(page + 1) / static_cast<float>(_navigationButtons.size());
}

void MainMenuNavBarRoot::SetPage(int page, bool animated) {
  // While a tap's screens settle, the screens behind them resume and hide on the way
  // (home resuming as a closed tab's screen leaves): the tapped page stands.
  if (_following) return;
  _page = page;
  MoveHighlight(animated);
}

void MainMenuNavBarRoot::MoveHighlight(bool animated) {
  const float t = HighlightPosition(_page);
  _highlight.Kill();
  if (!animated) {
    _tSample = t;
    TransitionSample(SceneTransition::HudMinimal, t);
    return;
  }
  auto self = engine::Ref<MainMenuNavBarRoot>(this);
  // Starts from _tSample, the last posed place, so a tap during a move carries on from there
  // without a jump.
  _highlight = engine::tweens::To([self] { return self ? self->_tSample : 0.f; },
                                  [self](const float& value) {
                                    if (!self) return;
                                    self->_tSample = value;
                                    self->TransitionSample(SceneTransition::HudMinimal, value);
                                  },
                                  t, HighlightSeconds);
}

void MainMenuNavBarRoot::Start(engine::RoutinePtr routine) {
  if (routine && _coroutineRunner) _coroutineRunner->StartRoutine(std::move(routine));
}

void MainMenuNavBarRoot::OnGotoButtonPressed(int toPage) {
  const bool overviewUp = static_cast<bool>(ITournamentOverview::FindRoot());
  // Home tapped from a tab leads back to the overview (-1) while that is up. Tapped again from -1
  // it stays 0, and the Home branch below then sends the overview its back button.
  if (toPage == 0 && _page != -1) toPage = overviewUp ? -1 : 0;
  if (toPage == _page) return;
  // From page 2 to 3 the highlight slides; from -1 to 3 it jumps, as it does on the way to -1.
  const bool animated = toPage == -1 ? false : (_page != -1 || toPage == 0);
  _page = toPage;
  MoveHighlight(animated);
  // Needs the new _page, which decides slot 0, and rebuilds the list that GetEntry reads below.
  Refresh();
  _openedForTap = false;
  if (_page >= 0)
    if (auto entry = _activeButtonSettings.GetEntry(_page)) {
      if (entry->ButtonType == NewHomeButtonType::Home) {
        if (auto overview = ITournamentOverview::FindRoot()) overview->OnBackButton();
      }
      if (entry->ButtonType == NewHomeButtonType::Wheel && !NetworkHelper::IsOnline()) {
        _openedForTap = true;  // no wheel off line: the offline popup in its place
        if (_commandFactory) _commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
      }
    }
  // The first step is taken at once. A follower already running picks up the new _page by itself,
  // so no second one is started.
  if (FollowStep() || _following || !_coroutineRunner) return;
  _following = true;
  _coroutineRunner->StartRoutine(FollowPage(engine::Ref<MainMenuNavBarRoot>(this)).Share());
}

NewHomeButtonType MainMenuNavBarRoot::SelectedTab() const {
  // Page -1 and an index without an entry count as Home. FollowStep has no screen for Home, so it
  // then closes all four tab screens.
  if (_page < 0) return NewHomeButtonType::Home;
  auto entry = _activeButtonSettings.GetEntry(_page);
  return entry ? entry->ButtonType : NewHomeButtonType::Home;
}

namespace {

// Where a tab's screen stands: up (loaded and not dismissed), on its way (loading), or
// neither (absent or closing).
struct TabScreen {
  engine::Ref<ModalSceneRoot> root;
  std::string sceneName;
  template <class T>
  static TabScreen Of() {
    return {SceneRoot::GetInstance<T>().template As<ModalSceneRoot>(), LoadSceneCommand<T>::GetTargetSceneName()};
  }
  // A screen of a higher layer, by its root's registered name ("InboxRoot": scene "Inbox").
  static TabScreen Named(const std::string& rootName) {
    return {SceneRoot::GetInstanceByName(rootName).As<ModalSceneRoot>(),
            rootName.substr(0, rootName.size() - std::char_traits<char>::length(LoadSceneCommand<ModalSceneRoot>::SceneRootSuffix))};
  }
  bool up() const { return root && !root->Dismissed(); }
  // With no root yet, a load held by the guard or a scene the manager already knows counts as on
  // its way.
  bool loading() const {
    return !root && (SceneLoadGuard::IsLoading(sceneName) || engine::SceneManager::GetSceneByName(sceneName).IsValid());
  }
  bool gone() const { return !root && !loading(); }
};

}  // namespace

// One look at the tab screens; true once they agree with the selected tab.
bool MainMenuNavBarRoot::FollowStep() {
  const NewHomeButtonType selected = SelectedTab();
  bool settled = true;
  auto follow = [&](NewHomeButtonType type, const TabScreen& screen) {
    if (type != selected) {
      // Closed once it takes input (a screen refuses the back button while it shows).
      if (screen.up()) screen.root->OnBackButton();
      // Asked again after the back button: a screen dismissed at once needs no wait, and one that
      // refused is tried again on the next step.
      if (screen.up() || screen.loading()) settled = false;
      return;
    }
    // Once opened for this tap, a screen the player closes early is not opened again.
    if (screen.up() || _openedForTap) return;
    // A tap resets _openedForTap, so tapping away and back while the command still runs gets this
    // far; the test keeps the tab from being opened twice.
    const bool opening = _opening && _opening->IsRunning() && _openingTab == type;
    if (opening || !screen.gone()) {
      settled = false;  // loading, or still closing after an earlier tap: opened once it is gone
      return;
    }
    OpenTab(type);
    _openedForTap = true;
    settled = false;
  };
  follow(NewHomeButtonType::Inbox, TabScreen::Named(ShowInboxAsyncCommand::RootTypeName));
  follow(NewHomeButtonType::Wheel, TabScreen::Named(ShowSpinningWheelAsyncCommand::RootTypeName));
  follow(NewHomeButtonType::Missions, TabScreen::Named(ShowMissionsAsyncCommand::RootTypeName));
  follow(NewHomeButtonType::Settings, TabScreen::Of<SettingsRoot>());
  return settled;
}

engine::Coroutine MainMenuNavBarRoot::FollowPage(engine::Ref<MainMenuNavBarRoot> self) {
  // A screen that never takes input is left after ten seconds.
  for (int frame = 0; frame < 600 && self; ++frame) {
    co_yield nullptr;
    // The root may go away during the yield, so self is tested before the step.
    if (!self || self->FollowStep()) break;
  }
  // Also reached when the frame limit runs out, so that SetPage works again and the next tap can
  // start a follower.
  if (self) self->_following = false;
}

void MainMenuNavBarRoot::OpenTab(NewHomeButtonType type) {
  if (!_commandFactory) return;
  // Stored beside the handle so that FollowStep can tell a running open of this tab from that of
  // another.
  _openingTab = type;
  switch (type) {
    case NewHomeButtonType::Home: _opening = nullptr; break;
    case NewHomeButtonType::Inbox:
      _opening = _coroutineRunner ? _coroutineRunner->StartRoutine(_commandFactory->Get<ShowInboxAsyncCommand>()->Run())
                                  : nullptr;
      break;
    case NewHomeButtonType::Wheel:
      _opening = _commandFactory->Get<ShowSpinningWheelAsyncCommand>()->ExecuteAsync(std::nullopt);
      break;
    case NewHomeButtonType::Missions:
      _opening = _coroutineRunner ? _coroutineRunner->StartRoutine(_commandFactory->Get<ShowMissionsAsyncCommand>()->Run())
                                  : nullptr;
      break;
    case NewHomeButtonType::Settings: _opening = _commandFactory->Get<ShowSettingsAsyncCommand>()->ExecuteAsync(); break;
  }
}

// A language change leaves the sprites alone, and NewHomeButton::Configure returns early for an
// unchanged sprite, so captions are set directly here.
void MainMenuNavBarRoot::LocalizeButtons() {
  for (int i = 0; i < static_cast<int>(_activeButtonSettings.Entries.size()); ++i)
    if (NewHomeButton* button = ButtonAt(i)) button->Localize(*_activeButtonSettings.Entries[i]);
}

engine::RoutinePtr MainMenuNavBarRoot::CustomTransition(SceneTransition from, SceneTransition to) {
  if (from == SceneTransition::None && to == SceneTransition::Hide) return nullptr;
  return NavBarSceneRoot::CustomTransition(from, to);
}

void MainMenuNavBarRoot::OnDestroy() {
  _highlight.Kill();
  if (_configured) {
    LocalizationService::Instance().LanguageChanged.Remove(this);
    if (_missionManager && _missionListener) _missionManager->MissionChanged.RemoveListener(*_missionListener);
  }
  NavBarSceneRoot::OnDestroy();
}
