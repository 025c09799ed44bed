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
  using Flush = std::function<void()>;
  MissionProgressTracker() = default;
  explicit MissionProgressTracker(Sink sink, Flush flush = nullptr)
      : sink_(std::move(sink)), flush_(std::move(flush)) {}
  virtual ~MissionProgressTracker() = default;
  // Adds to the active missions of that type, in the order easy, medium, hard.
  virtual void TrackProgress(MissionType type, int amount) {
    if (sink_) sink_(type, amount);
  }

  // A run of reports made in one go (a round's end): their progress is saved once, when
  // the outermost batch ends, instead of after each report. Completions still save at once.
  class Batch {
   public:
    explicit Batch(MissionProgressTracker& tracker) : tracker_(tracker) { ++tracker_.batchDepth_; }
    ~Batch() {
      if (--tracker_.batchDepth_ == 0 && tracker_.flush_) tracker_.flush_();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    MissionProgressTracker& tracker_;
  };
  bool InBatch() const { return batchDepth_ > 0; }

 private:
  Sink sink_;
  Flush flush_;
  int batchDepth_ = 0;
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

  // Dispatched with the mission each time one is completed (by progress or by paying).
  Signal<MissionModel&> MissionChanged;
  // The developer panel's hook: dispatched with the mission put on show.
  Signal<MissionModel&> CI_MissionActivated;
};

GAME_TYPE_NAME(MissionProgressTracker, "MissionProgressTracker")
GAME_TYPE_NAME(IMissionsManager, "IMissionsManager")
