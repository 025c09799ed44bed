/*
 * Keeps the tutorial text in step with a counter stored in the round: level start zeroes it, a
 * match raises it, and both then redraw the view from it.
 */
#include "puzzle_engine/demo_flow/tutorial.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Tutorial>(), true);
}  // namespace

void Tutorial::OnLevelInitialized() {
  if (!round) return;
  round->currentTutorialStep = 0;
  Refresh();
}

bool Tutorial::OnProcessMatch(const std::shared_ptr<Match>&) {
  if (!round) return false;
  ++round->currentTutorialStep;
  Refresh();
  return false;
}

void Tutorial::Refresh() {
  if (!view || !round) return;
  const auto level = round->currentLevel;
  const std::int32_t step = round->currentTutorialStep;
  // The counter may run past the list: with 3 steps, the third match makes it 3 and blanks the
  // text.
  if (level && step >= 0 && static_cast<std::size_t>(step) < level->tutorialSteps.size())
    view->SetText(level->tutorialSteps[static_cast<std::size_t>(step)].text);
  else
    view->SetText("");
}
