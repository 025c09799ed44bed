#pragma once
// The missions as the shell and the round feed and ask them; meta implements it.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/mission_models.h"
#include "shell/types/mission_type.h"

class IMissionPurchasesManager;

// Where every part of the game reports mission progress. The manager that owns it sets
// the sink; without one a report goes nowhere.
class MissionProgressTracker {
 public:
  using Sink = std::function<void(MissionType, int)>;
  MissionProgressTracker() = default;
  explicit MissionProgressTracker(Sink sink) : sink_(std::move(sink)) {}
  virtual ~MissionProgressTracker() = default;
  // Adds to the active missions of that type, in the order easy, medium, hard.
  virtual void TrackProgress(MissionType type, int amount) {
    if (sink_) sink_(type, amount);
  }

 private:
  Sink sink_;
};

using ActiveMissionsMap = std::map<MissionDifficulty, MissionModel*>;

class IMissionsManager {
 public:
  virtual ~IMissionsManager() = default;
  // Every difficulty the map lacks is filled first.
  virtual const ActiveMissionsMap& ActiveMissions() {
    static const ActiveMissionsMap none;
    return none;
  }
  virtual int PreviousPoints() const { return 5; }
  virtual int Points() const = 0;
  // Mission points above 4.
  virtual bool IsSpecialLevelUnlocked() const = 0;
  virtual const MissionPrices& Prices() const {
    static const MissionPrices none;
    return none;
  }
  virtual MissionProgressTracker& ProgressTracker() = 0;
  virtual IMissionPurchasesManager* PurchasesManager() { return nullptr; }
  virtual void Initialize() = 0;
  virtual bool IsFeatureUnlocked() const = 0;
  virtual void CompleteActiveMission(MissionModel& /*mission*/) {}
  // After a normal round: replaces completed missions when a day has passed.
  virtual void OnRoundEnded() {}
  virtual void MarkDirty() {}
  // Saves the missions when they changed.
  virtual void SaveIfDirty() {}
  virtual MissionModel* ReplaceActiveMissionWithNewMission(MissionModel& /*mission*/) { return nullptr; }
  virtual void ReplaceActiveCompletedMissionsIfDayPassed() {}
  virtual void SynchronizePreviousAnimationCounters() {}
  // After a special-mission round: counts it and takes 5 mission points.
  virtual void SpecialLevelPlayed() {}
  // The game mode (as its number) of the next special-mission round.
  virtual int CurrentSpecialLevel() { return 0; }
  virtual std::vector<MissionModel*> CI_GetMissionsWithDiff(MissionDifficulty /*difficulty*/) { return {}; }
  virtual void CI_SetMission(MissionModel& /*mission*/, bool /*state*/) {}
  virtual void CI_Reset(MissionModel& /*mission*/) {}

  // Dispatched when a mission is completed (by progress or by paying).
  Signal<> MissionChanged;
  // The developer panel's hook: a mission was put on show.
  Signal<> CI_MissionActivated;
};

GAME_TYPE_NAME(MissionProgressTracker, "MissionProgressTracker")
GAME_TYPE_NAME(IMissionsManager, "IMissionsManager")
