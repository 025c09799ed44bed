#include "shell/menu_modals/menu_modal_roots.h"

#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"

namespace {
// Process-wide: the overview reopens on the mode last shown in this run.
std::optional<TournamentMode>& LastMode() {
  static std::optional<TournamentMode> mode;
  return mode;
}

const char* TitleKey(TournamentMode mode) {
  switch (mode) {
    case TournamentMode::GlobalTournament: return "gt_globaltournament";
    case TournamentMode::TeamBattle: return "tb_name";
    default: return "headerNewFeatureTournament";
  }
}
}  // namespace

std::optional<TournamentMode> AllTournamentsRoot::LastActiveTournamentMode() { return LastMode(); }
void AllTournamentsRoot::ResetLastActiveTournamentMode() { LastMode().reset(); }

void AllTournamentsRoot::Configure(std::optional<TournamentMode> mode) {
  if (mode) {
    tournamentMode = *mode;
    LastMode() = *mode;
  } else {
    tournamentMode = LastMode().value_or(TournamentMode::Weekly);
  }
  if (_titleText) _titleText->text = L::Format(TitleKey(tournamentMode));
  if (PlayButton) {
    auto self = engine::Ref<AllTournamentsRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*PlayButton, [self] {
      if (self) self->OnPlayPressed();
    });
  }
}

void AllTournamentsRoot::OnPlayPressed() {
  if (!_playAction || !_coroutineRunner) return;
  if (auto play = _playAction->Play(tournamentMode)) _coroutineRunner->StartRoutine(std::move(play));
}

void AllTournamentsRoot::OnBackButton() {
  if (!_canvasGroup || !_canvasGroup->interactable) return;
  ModalSceneRoot::OnBackButton();
}

void AllTournamentsRoot::BeforeTransition(SceneTransition from, SceneTransition to) {
  ModalSceneRoot::BeforeTransition(from, to);
  if (to == SceneTransition::Show) AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
}

void AllTournamentsRoot::AfterTransition(SceneTransition from, SceneTransition to) {
  ModalSceneRoot::AfterTransition(from, to);
  if ((to == SceneTransition::Show || to == SceneTransition::Resume) && TransitionState() == to && _hudAnimations)
    _hudAnimations->SetPage(-1, to == SceneTransition::Show);
}
