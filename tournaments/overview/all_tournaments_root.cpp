/*
 * Drives the pager over the three tournament modes and keeps the play button, the arrow icons and
 * the landscape panel in step with it. Configure picks the mode, wires the buttons and sets up the
 * pages; LoadScenes brings the pager to that mode. During a slide OnSlidePage only previews the
 * neighbour, while OnSnappedToPage makes the change final and loads the page if needed. Page
 * scenes and the landscape panel load independently, so for the current mode whichever arrives
 * last connects the two.
 */
#include "tournaments/overview/all_tournaments_root.h"

#include <cmath>

#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/hud_roots.h"
#include "shell/modals/load_modal_scene_command.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "tournaments/weekly/weekly_tournament_root.h"

namespace {
std::optional<TournamentMode>& LastMode() {
  static std::optional<TournamentMode> mode;  // process-wide: kept until the game ends
  return mode;
}

engine::Coroutine JumpToMode(engine::Ref<AllTournamentsRoot> self, int page) {
  co_yield nullptr;
  // The screen may have been destroyed during the wait, so self is tested again. The second scroll
  // goes to position 1, which OnSlidePage treats as the page at rest.
  if (!self || !self->_pagination) co_return;
  self->_pagination->ScrollToPageNoAnimation(page);
  self->_pagination->ScrollToPageNoAnimation(1);
}

engine::Coroutine ShowOverview(CommandFactory* factory, std::optional<TournamentMode> mode) {
  auto load = factory->Get<LoadModalSceneCommand<AllTournamentsRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
  // Configure goes before ShowModal, so that the mode, the listeners and the pages are set before
  // the screen appears.
  load->LoadedSceneRoot()->Configure(mode);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}
}  // namespace

std::optional<TournamentMode> AllTournamentsRoot::LastActiveTournamentMode() { return LastMode(); }
void AllTournamentsRoot::ResetLastActiveTournamentMode() { LastMode().reset(); }

void AllTournamentsRoot::Configure(std::optional<TournamentMode> mode) {
  if (mode) {
    _tournamentMode = *mode;
    LastMode() = *mode;
  } else {
    // Falling back to the remembered mode, or to Weekly when there is none, leaves LastMode
    // unchanged.
    _tournamentMode = LastMode().value_or(TournamentMode::Weekly);
  }
  auto self = engine::Ref<AllTournamentsRoot>(this);
  if (PlayButton)
    BlockInputEngineExtensions::AddClickListener(*PlayButton, [self] {
      if (self) self->OnPlayPressed();
    });
  if (NavLeftButton)
    BlockInputEngineExtensions::AddClickListener(*NavLeftButton, [self] {
      if (self) self->OnPrevButtonPressed();
    });
  if (NavRightButton)
    BlockInputEngineExtensions::AddClickListener(*NavRightButton, [self] {
      if (self) self->OnNextButtonPressed();
    });
  // On a fresh screen no page root is stored yet, so this sets the icons and hides the play button
  // until LoadPage's callback updates it.
  UpdateButtons(_tournamentMode);
  if (ScreenFormatDetectionHelper::IsLandscape() && _landscapePanelSlot) {
    // The panel carries the arrows and the play button beside the page.
    if (navigationGroup) navigationGroup->SetActive(false);
    StartCoroutine(LoadLandscapePanel(self).Share());
  } else if (_landscapePanelSlot) {
    _landscapePanelSlot->SetActive(false);
  }
  SetupPages(3);
}

engine::Coroutine AllTournamentsRoot::LoadLandscapePanel(engine::Ref<AllTournamentsRoot> self) {
  auto load = self->_commandFactory->Get<LoadSceneCommand<LandscapeTournamentPanelRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  engine::Ref<LandscapeTournamentPanelRoot> panel = load->LoadedSceneRoot();
  if (!self || !panel) co_return;
  // The scene is noted before SetParent takes the panel out of it; its name is needed afterwards
  // to unload what is left.
  const engine::Scene scene = panel->gameObject().scene();
  // From here on the host's canvas sizes the panel, so the panel's own scaler must not go on
  // changing the scale that is reset to 1 below.
  if (panel->_canvas)
    if (auto scaler = panel->_canvas->GetComponent<engine::CanvasScaler>()) scaler->SetEnabled(false);
  engine::RectOf(panel->gameObject()).Stretch();
  if (panel->_canvasGroup) engine::RectOf(panel->_canvasGroup->gameObject()).Stretch();
  panel->gameObject().SetParent(self->_landscapePanelSlot.Get(), false);
  if (panel->_canvas) panel->_canvas->transform().localScale = {1.f, 1.f, 1.f};
  engine::SceneManager::UnloadSceneAsync(scene.name());
  self->landscapePanel = panel;
  panel->onArrow = [self](int step) {
    if (!self) return;
    if (step < 0) self->OnPrevButtonPressed();
    else self->OnNextButtonPressed();
  };
  // The mode is read after the load because the player may have changed page meanwhile. If that
  // page is still loading, its callback in LoadPage finishes the transition instead.
  if (self->_tournamentModelMapping)
    if (auto model = self->_tournamentModelMapping->GetModel(self->_tournamentMode)) panel->Configure(*self, *model);
  if (auto page = self->TournamentSceneRootForMode(self->_tournamentMode)) panel->FinishTournamentTransition(page);
}

void AllTournamentsRoot::StartPanelTransition(TournamentMode target) {
  if (!landscapePanel || !_tournamentModelMapping) return;
  auto model = _tournamentModelMapping->GetModel(target);
  if (!model) return;
  std::optional<TournamentSwitchDirection> direction;
  // During a slide _tournamentMode is still the mode being left, so a target that equals its
  // successor means Next and another one Previous. Without navigation entries the direction stays
  // unset and the carousel searches by mode.
  if (_tournamentNavigation && !_tournamentNavigation->Entries().empty())
    direction = _tournamentNavigation->GetNextTournamentMode(_tournamentMode) == target ? TournamentSwitchDirection::Next
                                                                                       : TournamentSwitchDirection::Previous;
  landscapePanel->StartTournamentTransition(*model, direction);
}

engine::RoutinePtr AllTournamentsRoot::LoadScenes() {
  return JumpToMode(engine::Ref<AllTournamentsRoot>(this), static_cast<int>(_tournamentMode)).Share();
}

void AllTournamentsRoot::OnPlayPressed() {
  if (auto page = TournamentSceneRootForMode(_tournamentMode)) page->OnPlayPressed();
}

engine::Ref<TournamentSceneRoot> AllTournamentsRoot::TournamentSceneRootForMode(TournamentMode mode) const {
  const int index = static_cast<int>(mode);
  return index >= 0 && index < 3 ? roots[index] : engine::Ref<TournamentSceneRoot>();
}

void AllTournamentsRoot::UpdateButtons(TournamentMode mode) {
  const int m = static_cast<int>(mode);
  // Adding 2 and 4 before the modulo gives the previous and the next mode without a negative
  // operand: mode 0 shows icons 2 and 1, mode 2 shows icons 1 and 0.
  if (NavLeftImage) NavLeftImage->sprite = TournamentIcons[(m + 2) % 3];
  if (NavRightImage) NavRightImage->sprite = TournamentIcons[(m + 4) % 3];
  if (PlayButton) {
    auto page = roots[(m + 3) % 3];
    PlayButton->gameObject().SetActive(page && page->CanUserPlay());
  }
}

void AllTournamentsRoot::OnSlidePage(float position) {
  // The HUD sample is 1 with a page at rest and 0 halfway between two pages: position 1.25 has the
  // fraction 0.25 and gives 0.5.
  const float fraction = position - std::floor(position);
  if (_hudAnimations && _hudAnimations->hudRoot)
    _hudAnimations->hudRoot->TransitionSample(SceneTransition::HudMinimal, std::fabs(2.f * fraction - 1.f));
  // Position 1 is the current page, so passing a midpoint selects a neighbour. The double modulo
  // keeps the result within 0 to 2: mode 0 at position 0.4 gives -1, which stays -1 after the
  // first modulo and becomes 2.
  int shown = static_cast<int>(_tournamentMode);
  if (position > 1.5f) shown += 1;
  if (position < 0.5f) shown -= 1;
  shown = (shown % 3 + 3) % 3;
  // At exactly 1 the value computed above is _tournamentMode, still the old mode until the snap is
  // handled; returning keeps the previewed icons from flipping back.
  if (shown == _tournamentModeNav || (position == 1.f && _tournamentModeNav != -1)) return;
  _tournamentModeNav = shown;
  UpdateButtons(static_cast<TournamentMode>(shown));
  if (shown != static_cast<int>(_tournamentMode)) StartPanelTransition(static_cast<TournamentMode>(shown));
}

void AllTournamentsRoot::OnSnappedToPage(int page) {
  _tournamentMode = static_cast<TournamentMode>(Page());
  LastMode() = _tournamentMode;
  UpdateButtons(_tournamentMode);
  (void)page;
  LoadPage(Page());
  if (landscapePanel) {
    if (landscapePanel->inTransition() || landscapePanel->tournamentSceneRoot() != TournamentSceneRootForMode(_tournamentMode)) {
      // A snap without a preceding preview starts the transition here, so that the carousel and
      // the title change too. Finishing follows in both cases because it unlocks the panel's
      // buttons; a page still loading is passed as an empty Ref.
      if (!landscapePanel->inTransition()) StartPanelTransition(_tournamentMode);
      landscapePanel->FinishTournamentTransition(TournamentSceneRootForMode(_tournamentMode));
    }
  }
}

void AllTournamentsRoot::LoadPage(int page) {
  if (page < 0 || page >= static_cast<int>(_pages.size()) || !_pages[page]) return;
  // Only a page that was never requested is loaded, so snapping back to it does not load its scene
  // twice.
  if (_pages[page]->LoadingState != PageLoadingState::NotLoaded) return;
  auto self = engine::Ref<AllTournamentsRoot>(this);
  // Runs once the page's root exists. The root is stored before UpdateButtons, which reads roots
  // to decide on the play button. The player may be on another page by then, so the buttons follow
  // the current mode and the panel is touched only if this page is the current one.
  auto configure = [self, page](TournamentSceneRoot* root) {
    if (!self || !root) return;
    self->roots[page] = engine::Ref<TournamentSceneRoot>(root);
    root->Configure(*self);
    if (self->_pagination) self->_pagination->ScrollToPageNoAnimation(1);
    self->UpdateButtons(self->_tournamentMode);
    if (self->landscapePanel && !self->landscapePanel->inTransition() &&
        self->_tournamentMode == static_cast<TournamentMode>(page))
      self->landscapePanel->FinishTournamentTransition(self->roots[page]);
  };
  switch (page) {
    case WT_PAGE: LoadAndConfigureAsync<WeeklyTournamentRoot>(page, configure); break;
    case GT_PAGE: LoadAndConfigureAsync<GlobalTournamentRoot>(page, configure); break;
    case TB_PAGE: LoadAndConfigureAsync<TeamBattleRoot>(page, configure); break;
    default: break;
  }
}

void AllTournamentsRoot::BeforeTransition(SceneTransition from, SceneTransition to) {
  PagedSceneRoot::BeforeTransition(from, to);
  if (to == SceneTransition::Show) AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
}

void AllTournamentsRoot::AfterTransition(SceneTransition from, SceneTransition to) {
  PagedSceneRoot::AfterTransition(from, to);
  // The base call may already have led to another state; comparing TransitionState with the target
  // skips the HUD change in that case.
  if ((to == SceneTransition::Show || to == SceneTransition::Resume) && TransitionState() == to && _hudAnimations)
    _hudAnimations->SetPage(-1, to == SceneTransition::Show);
}

void AllTournamentsRoot::OnBackButton() {
  // The close buttons are the pages' own: the screen needs none of its own to close.
  if (!_canvasGroup || !_canvasGroup->interactable || InputBlocked()) return;
  OnCloseButtonPressed();
}

engine::RoutinePtr GameTournamentsScreen::Show(std::optional<TournamentMode> tournamentMode) {
  return _commandFactory ? ShowOverview(_commandFactory, tournamentMode).Share() : nullptr;
}
