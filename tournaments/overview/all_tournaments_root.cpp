#include "tournaments/overview/all_tournaments_root.h"

#include <cmath>

#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/hud_roots.h"
#include "shell/modals/load_modal_scene_command.h"
#include "tournaments/weekly/weekly_tournament_root.h"

namespace {
std::optional<TournamentMode>& LastMode() {
  static std::optional<TournamentMode> mode;  // process-wide: kept until the game ends
  return mode;
}

engine::Coroutine JumpToMode(engine::Ref<AllTournamentsRoot> self, int page) {
  co_yield nullptr;
  if (!self || !self->_pagination) co_return;
  self->_pagination->ScrollToPageNoAnimation(page);
  self->_pagination->ScrollToPageNoAnimation(1);
}

engine::Coroutine ShowOverview(CommandFactory* factory, std::optional<TournamentMode> mode) {
  auto load = factory->Get<LoadModalSceneCommand<AllTournamentsRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!load->LoadedSceneRoot()) co_return;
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
  UpdateButtons(_tournamentMode);
  SetupPages(3);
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
  if (NavLeftImage) NavLeftImage->sprite = TournamentIcons[(m + 2) % 3];
  if (NavRightImage) NavRightImage->sprite = TournamentIcons[(m + 4) % 3];
  if (PlayButton) {
    auto page = roots[(m + 3) % 3];
    PlayButton->gameObject().SetActive(page && page->CanUserPlay());
  }
}

void AllTournamentsRoot::OnSlidePage(float position) {
  const float fraction = position - std::floor(position);
  if (_hudAnimations && _hudAnimations->hudRoot)
    _hudAnimations->hudRoot->TransitionSample(SceneTransition::HudMinimal, std::fabs(2.f * fraction - 1.f));
  int shown = static_cast<int>(_tournamentMode);
  if (position > 1.5f) shown += 1;
  if (position < 0.5f) shown -= 1;
  shown = (shown % 3 + 3) % 3;
  if (shown == _tournamentModeNav || (position == 1.f && _tournamentModeNav != -1)) return;
  _tournamentModeNav = shown;
  UpdateButtons(static_cast<TournamentMode>(shown));
}

void AllTournamentsRoot::OnSnappedToPage(int page) {
  _tournamentMode = static_cast<TournamentMode>(Page());
  LastMode() = _tournamentMode;
  UpdateButtons(_tournamentMode);
  (void)page;
  LoadPage(Page());
}

void AllTournamentsRoot::LoadPage(int page) {
  if (page != WT_PAGE) return;  // the league and team battle pages come with their screens
  if (page < 0 || page >= static_cast<int>(_pages.size()) || !_pages[page]) return;
  if (_pages[page]->LoadingState != PageLoadingState::NotLoaded) return;
  auto self = engine::Ref<AllTournamentsRoot>(this);
  LoadAndConfigureAsync<WeeklyTournamentRoot>(page, [self, page](WeeklyTournamentRoot* root) {
    if (!self || !root) return;
    self->roots[page] = engine::Ref<TournamentSceneRoot>(root);
    root->Configure(*self);
    if (self->_pagination) self->_pagination->ScrollToPageNoAnimation(1);
    self->UpdateButtons(self->_tournamentMode);
  });
}

void AllTournamentsRoot::BeforeTransition(SceneTransition from, SceneTransition to) {
  PagedSceneRoot::BeforeTransition(from, to);
  if (to == SceneTransition::Show) AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
}

void AllTournamentsRoot::AfterTransition(SceneTransition from, SceneTransition to) {
  PagedSceneRoot::AfterTransition(from, to);
  if ((to == SceneTransition::Show || to == SceneTransition::Resume) && TransitionState() == to && _hudAnimations)
    _hudAnimations->SetPage(-1, to == SceneTransition::Show);
}

void AllTournamentsRoot::OnBackButton() {
  if (!_canvasGroup || !_canvasGroup->interactable) return;
  PagedSceneRoot::OnBackButton();
}

engine::RoutinePtr GameTournamentsScreen::Show(std::optional<TournamentMode> tournamentMode) {
  return _commandFactory ? ShowOverview(_commandFactory, tournamentMode).Share() : nullptr;
}
