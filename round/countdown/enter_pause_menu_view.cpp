/*
 * Passes clicks on the pause button to the injected events and lets the flow enable or disable it.
 */
#include "round/countdown/enter_pause_menu_view.h"

#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<EnterPauseMenuView>(), true);
}

void EnterPauseMenuView::Awake() {
  View::Awake();
  if (_pauseButton) {
    // Captured as a Ref, not a bare this, so a click after the view is gone is ignored.
    engine::Ref<EnterPauseMenuView> self(this);
    _pauseButton->onClick.AddPersistentListener([self] {
      if (self) self->PauseButtonClicked();
    });
  }
}

void EnterPauseMenuView::PauseButtonClicked() {
  if (_events) _events->PauseButtonClicked();
}

void EnterPauseMenuView::SetInteractable(bool interactable) {
  if (_pauseButton) _pauseButton->interactable = interactable;
}
