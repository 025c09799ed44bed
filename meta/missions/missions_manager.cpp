/*
 * Keeps the stored missions in step with the configuration, holds one active mission per
 * difficulty, and turns progress into points. Initialisation must come first: it builds the
 * mission list that the active map points into, and each mission points on into the configuration,
 * so neither list may be resized or replaced on its own. Progress raises the count of matching
 * active missions, and a met goal adds points, notifies listeners and saves. Completed missions
 * are replaced at a round's end once the UTC day has changed.
 */
#include "meta/missions/missions_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/random.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/time.h"
#include "round/model/game_scenario.h"
#include "meta/missions/mission_tracking.h"

namespace {

constexpr MissionDifficulty Difficulties[] = {MissionDifficulty::Easy, MissionDifficulty::Medium,
                                              MissionDifficulty::Hard};

// One more than the enum's value, so a difficulty with value 0 still earns a point.
int PointsOf(MissionDifficulty difficulty) { return static_cast<int>(difficulty) + 1; }

// Local times are converted first; other kinds are taken as UTC already. Dropping the time of day
// makes 23:59 and 00:01 two different days although only two minutes apart.
engine::DateTime UtcDay(engine::DateTime time) {
  if (time.Kind() == engine::DateTimeKind::Local) time = time.ToUniversalTime();
  return time.Date();
}

}  // namespace

void MissionsManager::Initialize() { InitializeWith(MissionsManagerConfigModel::Load()); }

// The new configuration is stored before the merge because the missions keep pointers to its
// entries. A repeated call replaces both lists, so mission pointers handed out earlier must no
// longer be used.
void MissionsManager::InitializeWith(MissionsManagerConfigModel config) {
  config_ = std::move(config);
  model_ = MissionsManagerModel::LoadOrCreate(MissionsManagerModel::StoreName, MissionsManagerModel::Version, nullptr);
  // These pointers led into the previous model's list and would dangle.
  activeMissions_.clear();

  // The merge, in configuration order; a stored mission whose id left the configuration is
  // dropped so it can never be drawn or shown.
  std::vector<MissionModel> merged;
  merged.reserve(config_.MissionConfigs.size());
  // Iterates by reference, because the address of the entry itself is stored below; a copy would
  // be gone after each step.
  for (const MissionConfigModel& entry : config_.MissionConfigs) {
    auto stored = std::find_if(model_->AllMissions.begin(), model_->AllMissions.end(),
                               [&](const MissionModel& m) { return m.Id == entry.Id; });
    MissionModel mission;
    // An id not in the record keeps the default mission and so starts without progress.
    if (stored != model_->AllMissions.end()) mission = *stored;
    mission.Id = entry.Id;
    // Set before the count is written again, as the goal that limits the count belongs to the
    // configuration.
    mission.MissionConfigModel = &entry;
    mission.SetCount(mission.Count());  // a goal lowered since is met, not overrun
    merged.push_back(std::move(mission));
  }
  model_->AllMissions = std::move(merged);
  for (MissionDifficulty difficulty : Difficulties) {
    // Filling first decides which mission stays. If the record has two active Easy missions, the
    // first in configuration order takes the slot and the loop below switches the other off.
    FillActiveMission(difficulty);
    // One active mission per difficulty, whatever the record said.
    auto shown = activeMissions_.find(difficulty);
    for (MissionModel& m : model_->AllMissions)
      if (m.Difficulty() == difficulty && (shown == activeMissions_.end() || &m != shown->second)) m.Active = false;
  }
}

// Without a feature service the missions count as locked.
bool MissionsManager::IsFeatureUnlocked() const {
  return _gameFeatures && _gameFeatures->IsUnlocked(GameFeature::Missions);
}

// Fills empty slots before returning, so reading the map can draw a mission and change the model.
// A difficulty without missions has no entry.
const ActiveMissionsMap& MissionsManager::ActiveMissions() {
  for (MissionDifficulty difficulty : Difficulties) FillActiveMission(difficulty);
  return activeMissions_;
}

// A filled slot is left alone. Otherwise a mission already marked active is taken up again with
// its progress, and only without one is a new mission drawn.
void MissionsManager::FillActiveMission(MissionDifficulty difficulty) {
  if (!model_ || activeMissions_.count(difficulty)) return;
  MissionModel* mission = nullptr;
  for (MissionModel& m : model_->AllMissions)
    if (m.Difficulty() == difficulty && m.Active) {
      mission = &m;
      break;
    }
  if (!mission) mission = DrawNewMission(difficulty);
  if (mission) activeMissions_[difficulty] = mission;
}

// Picks at random among the inactive missions of the difficulty and restarts the one picked. If
// all are active, the first pass finds none and clears their flags, so the second pass can choose
// from all of them. The caller must put the result in the active map.
MissionModel* MissionsManager::DrawNewMission(MissionDifficulty difficulty) {
  std::vector<MissionModel*> candidates;
  bool any = false;
  for (int pass = 0; pass < 2 && candidates.empty(); ++pass) {
    for (MissionModel& m : model_->AllMissions) {
      if (m.Difficulty() != difficulty) continue;
      any = true;
      if (!m.Active) candidates.push_back(&m);
    }
    if (candidates.empty())
      for (MissionModel& m : model_->AllMissions)
        if (m.Difficulty() == difficulty) m.Active = false;
  }
  // Stays false only when no mission has this difficulty. Leaving here also keeps the pick below
  // from indexing an empty list.
  if (!any) {
    // An endless redraw otherwise.
    ZynDebug::LogError("Missions", "No mission of difficulty " + std::string(engine::EnumName(difficulty)) +
                                       " in the mission configuration");
    return nullptr;
  }
  auto& random = engine::Random::Shared();
  MissionModel* picked = candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  // The mission may have been played before. With its old count it would be complete at once, so
  // progress, animation counter and finish date all start over.
  picked->PreviousCount = 0;
  picked->DateFinished = engine::DateTime::MinValue();
  picked->SetCount(0);
  picked->DateStarted = Time::UtcNow();
  picked->Active = true;
  return picked;
}

// One report can advance several difficulties, since each active mission of the given type counts
// it in full.
void MissionsManager::TrackProgress(MissionType type, int amount) {
  if (!model_) return;
  for (MissionDifficulty difficulty : Difficulties) {
    auto it = activeMissions_.find(difficulty);
    if (it == activeMissions_.end()) continue;
    MissionModel& mission = *it->second;
    // A completed mission stays in its slot until it is replaced; skipping it keeps later reports
    // from earning its points again.
    if (mission.Completed() || mission.Type() != type) continue;
    const int before = mission.Count();
    // The sum is limited to the goal: count 8 plus 5 with goal 10 gives 10. It is made in 64 bits,
    // so a huge amount cannot overflow before the limit applies.
    mission.SetCount(static_cast<int>(std::min<long long>(static_cast<long long>(before) + amount, mission.Goal())));
    MarkDirty();
    ZynDebug::Log("Mission " + mission.Id + ": progress from " + std::to_string(before) + " to " +
                  std::to_string(mission.Count()));
    if (mission.Completed()) {
      CompleteActiveMission(mission);
      // Sent after completion, so the event carries the full count.
      TrackMissionAction("complete_play", &mission);
    }
  }
  // Once for the report, or once for the batch it is part of: the store's flush is the
  // costly part of a round's end.
  if (!tracker_->InBatch()) SaveIfDirty();
}

// Serves both played and paid completion, so the count is first raised to the goal. Points are
// added before the signal so listeners read the new total, and the save comes last so changes they
// make to the model are stored too. It saves at once, even within a batch.
void MissionsManager::CompleteActiveMission(MissionModel& mission) {
  ZynDebug::Log("MissionsManager.CompleteMission: " + mission.Id);
  mission.SetCount(mission.Goal());
  mission.DateFinished = Time::UtcNow();
  model_->SetPoints(model_->Points() + PointsOf(mission.Difficulty()));
  MissionChanged.Dispatch(mission);
  Save();
}

// Writes the progress that a batch left unsaved, unless a replacement has just saved it.
void MissionsManager::OnRoundEnded() {
  ReplaceActiveCompletedMissionsIfDayPassed();
  SaveIfDirty();
}

void MissionsManager::ReplaceActiveCompletedMissionsIfDayPassed() {
  if (!model_) return;
  const engine::DateTime today = UtcDay(Time::UtcNow());
  // Walks the fixed list and not the active map, because a replacement can erase an entry from the
  // map.
  for (MissionDifficulty difficulty : Difficulties) {
    auto it = activeMissions_.find(difficulty);
    if (it == activeMissions_.end() || !it->second->Completed()) continue;
    // A mission finished at 23:50 UTC can be replaced ten minutes later, one finished at 00:05
    // stays for the rest of the day. A finish date ahead of today, as after the clock was set
    // back, also keeps it.
    if (UtcDay(it->second->DateFinished) >= today) {
      ZynDebug::Log("Mission not yet expired");
      continue;
    }
    ZynDebug::Log("Mission completed expired! Replacing");
    ReplaceActiveMissionWithNewMission(*it->second);
  }
}

// The old mission is switched off before the draw, so it is back among the candidates; as the only
// one of its difficulty it is drawn again from zero. If nothing is drawn, the slot is erased so
// that it never shows an inactive mission.
MissionModel* MissionsManager::ReplaceActiveMissionWithNewMission(MissionModel& mission) {
  const MissionDifficulty difficulty = mission.Difficulty();
  mission.Active = false;
  MissionModel* drawn = DrawNewMission(difficulty);
  if (drawn)
    activeMissions_[difficulty] = drawn;
  else
    activeMissions_.erase(difficulty);
  Save();
  return drawn;
}

// Makes the previous values equal to the current ones, so nothing is left to animate until the
// next progress.
void MissionsManager::SynchronizePreviousAnimationCounters() {
  model_->SetPreviousPoints(model_->Points());
  for (auto& [difficulty, mission] : activeMissions_) mission->PreviousCount = mission->Count();
  Save();
}

void MissionsManager::SpecialLevelPlayed() {
  TrackMissionAction("special_level", nullptr);
  model_->NumberSpecialRoundsPlayed += 1;
  // Points above the price of a special level carry over, and a smaller total ends at zero instead
  // of going negative. The previous points get the same value, so the drop leaves no difference to
  // animate.
  const int left = std::max(0, model_->Points() - SpecialLevelPoints);
  model_->SetPoints(left);
  model_->SetPreviousPoints(left);
  Save();
}

int MissionsManager::CurrentSpecialLevel() { return static_cast<int>(CurrentSpecialGameMode()); }

// The number of special rounds played selects the entry, wrapping round the list. With two levels
// and 3 rounds played the search starts at index 1, and if that mode is not implemented it goes on
// to index 0. An empty list skips the loop and ends in the error below.
GameMode MissionsManager::CurrentSpecialGameMode() {
  const auto& levels = config_.AvailableLevelTypes;
  const int played = model_ ? model_->NumberSpecialRoundsPlayed : 0;
  // Every entry tried once: with none implemented the search would not end.
  for (std::size_t step = 0; step < levels.size(); ++step) {
    // A negative stored count is taken as 0, since converting it to an unsigned index would give a
    // huge number.
    const std::size_t index = (static_cast<std::size_t>(std::max(0, played)) + step) % levels.size();
    if (GameScenario::IsGameModeImplemented(levels[index])) return levels[index];
  }
  ZynDebug::LogError("Missions", "No special level available in mission configuration or parse error occured!");
  return GameMode::Normal;
}

// The pointers lead to the model's own missions, so changes through them are real, and they last
// until the next initialisation.
std::vector<MissionModel*> MissionsManager::CI_GetMissionsWithDiff(MissionDifficulty difficulty) {
  std::vector<MissionModel*> found;
  for (MissionModel& m : model_->AllMissions)
    if (m.Difficulty() == difficulty) found.push_back(&m);
  return found;
}

void MissionsManager::CI_SetMission(MissionModel& mission, bool state) {
  mission.Active = state;
  const MissionDifficulty difficulty = mission.Difficulty();
  if (state) {
    auto it = activeMissions_.find(difficulty);
    // Switches off the previous holder to keep one active mission per difficulty. The mission
    // itself is left out, or activating it twice would turn it off.
    if (it != activeMissions_.end() && it->second != &mission) it->second->Active = false;
    activeMissions_[difficulty] = &mission;
    CI_MissionActivated.Dispatch(mission);
  } else {
    auto it = activeMissions_.find(difficulty);
    // Clears the slot only if this mission holds it; the next ActiveMissions call then fills it
    // again.
    if (it != activeMissions_.end() && it->second->Id == mission.Id) activeMissions_.erase(it);
  }
  Save();
}

void MissionsManager::CI_Reset(MissionModel& mission) {
  if (MissionModel* drawn = ReplaceActiveMissionWithNewMission(mission)) CI_MissionActivated.Dispatch(*drawn);
}

void MissionsManager::SaveIfDirty() {
  if (dirty_) Save();
}

// Clears the dirty mark after writing, so a SaveIfDirty that follows does not write the same state
// twice.
void MissionsManager::Save() {
  if (!model_) return;
  ZynDebug::Log("Saving missions now");
  model_->Save(MissionsManagerModel::StoreName, nullptr);
  dirty_ = false;
}
