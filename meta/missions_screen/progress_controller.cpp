/*
 * Turns a points total into lit markers and a capped label; Configure must gather the five refs
 * first, or no marker changes.
 */
#include "meta/missions_screen/progress_controller.h"

#include <algorithm>
#include <string>

#include "foundation/logging/zyn_debug.h"
#include "shell/localization/localization_service.h"

void ProgressController::Configure() {
  _completedHooks = {_hook1Complete, _hook2Complete, _hook3Complete, _hook4Complete, _hook5Complete};
}

void ProgressController::UpdateProgress(int /*previousPoints*/, int points) {
  UpdateCompletedHooks(points);
  ZynDebug::Log("points: " + std::to_string(points));
}

void ProgressController::UpdateCompletedHooks(int points) {
  // With 7 points shown is 5 and all markers light; at 0 or below none do, and the label reads 0.
  const int shown = std::min(points, Markers);
  if (_missionProgressText)
    _missionProgressText->text = L::FormatNumber(std::max(shown, 0)) + "/" + L::FormatNumber(Markers);
  for (int i = 0; i < static_cast<int>(_completedHooks.size()); ++i)
    if (_completedHooks[i]) _completedHooks[i]->SetActive(points > 0 && i < shown);
}
