/*
 * Pauses or resumes the round, keeping the flag, play state, button and input in step.
 */
#include "round/countdown/round_flow.h"

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<RoundFlow>(), true);
}

void RoundFlow::SetPauseMode(bool pause) {
  _paused = pause;
  // Listeners hear of the change before play stops or resumes.
  if (_events) _events->GamePauseStateChanged(pause);
  SetPlaying(!pause);
  if (_pauseMenuView) _pauseMenuView->SetInteractable(!pause);
  Engine::ActivateUserInput(!pause);
}
