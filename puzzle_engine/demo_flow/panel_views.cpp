/*
 * Shows and hides the panels and turns their button clicks into board events. The win panel runs
 * the routine it gets back from the event itself, while the lose panel leaves the restart to the
 * event's handler.
 */
#include "puzzle_engine/demo_flow/panel_views.h"

#include "puzzle_engine/editor/inject_self.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/util/coroutine_extensions.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<WinPanelView>(), BoardTypes::RegisterInjected<LosePanelView>(), true);
}  // namespace

bool PanelView::shown() const { return panel ? panel->activeSelf() : gameObject().activeSelf(); }

void PanelView::SetShown(bool shown) {
  if (panel) panel->SetActive(shown);
  else gameObject().SetActive(shown);
}

void WinPanelView::Awake() {
  // Injects first, so events are bound before a button can be clicked.
  InjectSelf(*this);
  Hide();
}

void WinPanelView::OnNextClick() {
  Hide();
  if (!events) return;
  if (auto routine = events->InitAndStartLevel()) CoroutineExtensions::StartCoroutine(routine);
}

void LosePanelView::Awake() {
  InjectSelf(*this);
  Hide();
}

void LosePanelView::OnRetryLevel() {
  if (events) events->LevelLost();
  Hide();
}

void LosePanelView::OnBuyExtraMoves() {
  // The moves are added before the round resumes, so play never restarts with none left.
  if (events) events->BuyExtraMoves();
  if (round) round->playing = true;
  Hide();
}
