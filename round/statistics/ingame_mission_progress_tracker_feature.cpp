/*
 * Turns the counters of one round into a fixed series of mission reports. Initializing a level
 * looks up the missions manager through the metagame's injector, and a progress tracker is kept
 * only if the feature is unlocked at that moment. When the round finishes, is quit or is
 * restarted, the statistics model and the countdown are read and sent in one batch. Nothing
 * records that a report went out, so each of these events sends the full totals again.
 */
#include "round/statistics/ingame_mission_progress_tracker_feature.h"

#include "foundation/injection/injector_exception.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/countdown/time_based_objective_feature.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<IngameMissionProgressTrackerFeature>(), BoardTypes::RegisterInjected<EoRProgressTrackerFeature>(), BoardTypes::RegisterInjected<EoRTrackingProgressTrackerFeature>(), true);
}

// The unlock state is read only here, so a later change of it takes effect with the next call. The
// shared pointer keeps the manager alive for as long as the raw tracker pointer obtained from it
// is in use; a null manager clears both.
void IngameMissionProgressTrackerFeature::SetMissionsManager(std::shared_ptr<IMissionsManager> manager) {
  _missions = std::move(manager);
  _missionProgressTracker = _missions && _missions->IsFeatureUnlocked() ? &_missions->ProgressTracker() : nullptr;
}

void IngameMissionProgressTrackerFeature::OnLevelInitialized() {
  std::shared_ptr<IMissionsManager> missions;
  if (_metagame && _metagame->Injector) {
    try {
      missions = _metagame->Injector->GetInstance<IMissionsManager>();
    } catch (const Injection::InjectorException&) {
      missions = nullptr;  // an application without missions
    }
  }
  // A manager found by injection replaces the current one. When none is found, one handed over
  // earlier through SetMissionsManager stays in place.
  if (missions || !_missions) SetMissionsManager(std::move(missions));
}

void IngameMissionProgressTrackerFeature::TrackProgress() {
  if (!_missionProgressTracker) return;
  // A missing config or metagame configuration does not stop the report; only a configuration with
  // a mode other than Normal does.
  if (_config && _config->MetagameConfiguration && _config->MetagameConfiguration->Mode() != GameMode::Normal) return;
  // Model() belongs to the concrete tracker, not the injected interface, so another
  // implementation, or none, means no report.
  auto* statistics = dynamic_cast<IngameStatisticsTrackerFeature*>(_ingameStatisticsTracker);
  if (!statistics) return;
  const IngameStatisticsModel& m = *statistics->Model();
  const auto removed = [&m](EntityColor color) { return IngameStatisticsTrackerFeature::GemsRemovedOf(m, color); };
  const auto* countdown = dynamic_cast<const TimeBasedObjectiveFeature*>(_timeSystem);
  // Without a time-based countdown the play time is reported as 0, and the line is still sent.
  const int playTime = countdown ? countdown->Time().TimePassedInSeconds() : 0;
  MissionProgressTracker& t = *_missionProgressTracker;
  MissionProgressTracker::Batch batch(t);  // saved once, when the report is complete
  t.TrackProgress(MissionType::MissionExplodeGems, m.TotalGemsRemoved());
  t.TrackProgress(MissionType::MissionExplodeGroupsSmall, m.SmallGroupsDissolved);
  t.TrackProgress(MissionType::MissionExplodeGroupsFive, m.FiveGroupsDissolved);
  t.TrackProgress(MissionType::MissionExplodeGroupsBig, m.BigGroupsDissolved);
  t.TrackProgress(MissionType::MissionBoostBombUse, m.BombsDissolved);
  t.TrackProgress(MissionType::MissionBoostTimeUse, m.TimeDissolved);
  t.TrackProgress(MissionType::MissionBoostColorUse, m.ColorsDissolved);
  t.TrackProgress(MissionType::MissionBoostSortUse, m.SuperCubesDissolved);
  t.TrackProgress(MissionType::MissionBoostHoleUse, m.BlackHolesDissolved);
  t.TrackProgress(MissionType::MissionExplodeGemsRed, removed(EntityColor::Red));
  t.TrackProgress(MissionType::MissionExplodeGemsBlue, removed(EntityColor::Blue));
  t.TrackProgress(MissionType::MissionExplodeGemsGreen, removed(EntityColor::Green));
  t.TrackProgress(MissionType::MissionExplodeGemsYellow, removed(EntityColor::Yellow));
  t.TrackProgress(MissionType::MissionExplodeGemsPurple, removed(EntityColor::Purple));
  // These five amounts are numbers of colour pairs dissolved one after the other, not numbers of
  // gems.
  t.TrackProgress(MissionType::MissionExplodeGemsBlueRed, m.GemsRemovedOrderedBlueRed);
  t.TrackProgress(MissionType::MissionExplodeGemsBlueYellow, m.GemsRemovedOrderedBlueYellow);
  t.TrackProgress(MissionType::MissionExplodeGemsRedYellow, m.GemsRemovedOrderedRedYellow);
  t.TrackProgress(MissionType::MissionExplodeGemsGreenRed, m.GemsRemovedOrderedGreenRed);
  t.TrackProgress(MissionType::MissionExplodeGemsGreenYellow, m.GemsRemovedOrderedGreenYellow);
  t.TrackProgress(MissionType::MissionBoostBombExplodeGems, m.BombsDissolvedGemCount);
  t.TrackProgress(MissionType::MissionBoostTimeGetExtraTime, m.TimeDissolved * 2);  // two seconds a boost
  t.TrackProgress(MissionType::MissionPlayNoMistake, m.MisplayDetected ? 0 : 1);
  t.TrackProgress(MissionType::MissionFireMode, m.FireModeActivations);
  t.TrackProgress(MissionType::MissionDiamonds, m.GetDissolvedDiamonds());
  t.TrackProgress(MissionType::MissionDiamondsExplodeGems, m.GetDissolvedGemCountByDiamonds());
  t.TrackProgress(MissionType::MissionPlayTime, playTime);
  t.TrackProgress(MissionType::MissionPlayRounds, 1);
}
