/*
 * Listens for level-ups and requests a tournament refresh when the new level unlocks
 * WeeklyTournament and the model's minimum requirements are met.
 */
#include "shell/services/backend_sync_updates.h"

#include <algorithm>

void BackendSyncUpdates::Initialize() {
  _mainPlayer->LevelUpSignal().AddListener(MakeCallback(this, &BackendSyncUpdates::OnLevelUp));
}

void BackendSyncUpdates::OnLevelUp(std::int32_t level) {
  const auto& opened = _gameFeatures->GetUnlockedFeatures(level);
  // Other level-ups stop here without a backend request.
  if (std::find(opened.begin(), opened.end(), GameFeature::WeeklyTournament) == opened.end()) return;
  if (!_wtModel->MeetsMinimumRequirements()) return;
  _wtModel->RefreshModelFromBackend(0.f, TimeoutBehaviourType::Wait);
}
