#pragma once
// Stand-ins for services whose subsystems have not been built: each behaves as its service
// does without a network or SDK (no missions, no attribution, no synchronisation answer).
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/synchronize_backend_async_command.h"

// No missions are known: the feature stays locked and nothing is tracked.
class OfflineMissionsManager : public IMissionsManager {
 public:
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return false; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  MissionProgressTracker& ProgressTracker() override { return tracker_; }

 private:
  MissionProgressTracker tracker_;
};

// No game server to synchronise with: ends at once.
class OfflineSynchronizeBackend : public ISynchronizeBackendOperation {
 public:
  engine::RoutinePtr Run(bool, TimeoutBehaviourType) override { return nullptr; }
};

