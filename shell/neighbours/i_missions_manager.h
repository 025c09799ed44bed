#pragma once
// The missions as the shell and the round feed and ask them; meta implements it.
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/types/mission_type.h"

class MissionProgressTracker {
 public:
  virtual ~MissionProgressTracker() = default;
  // Adds to the active missions of that type, in the order easy, medium, hard.
  virtual void TrackProgress(MissionType /*type*/, int /*amount*/) {}
};

class IMissionsManager {
 public:
  virtual ~IMissionsManager() = default;
  virtual void Initialize() = 0;
  virtual bool IsFeatureUnlocked() const = 0;
  // Mission points above 4.
  virtual bool IsSpecialLevelUnlocked() const = 0;
  virtual int Points() const = 0;
  virtual MissionProgressTracker& ProgressTracker() = 0;
  // Saves the missions when they changed.
  virtual void SaveIfDirty() {}
  // After a normal round: replaces completed missions when a day has passed.
  virtual void OnRoundEnded() {}
  // After a special-mission round: counts it and takes 5 mission points.
  virtual void SpecialLevelPlayed() {}
  // Dispatched when a mission's state changes.
  Signal<> MissionChanged;
};

GAME_TYPE_NAME(MissionProgressTracker, "MissionProgressTracker")
GAME_TYPE_NAME(IMissionsManager, "IMissionsManager")
