/*
 * Keeps a stored record of the current round and the running totals, and sends the start and end
 * events from it. Starting a round resets the round's own fields and counts the try; ending it
 * adds the outcome and the last stretch of play time. Pauses split the duration into stretches,
 * each measured from lastRoundSessionStart. StartLifecycle should come first, since it loads the
 * stored record and subscribes to pauses.
 */
#include "telemetry/tracking/round_tracker.h"

#include <cmath>

#include "foundation/utilities/log.h"
#include "foundation/utilities/time.h"
#include "telemetry/tracking/call_id.h"
#include "telemetry/tracking/tracking_life_cycle_dispatcher.h"
#include "telemetry/tracking_core/guid_text.h"

namespace Zintu::Services::Tracking {

// A repeated call reloads the record but does not register again. The object must be owned by a
// shared_ptr, or shared_from_this throws.
void RoundTracker::StartLifecycle(const std::string& path) {
  LoadPersistentData(path);
  if (registered_) return;
  registered_ = true;
  TrackingLifeCycleDispatcher::AddReceiver(shared_from_this());
}

void RoundTracker::LoadPersistentData(const std::string& path) {
  _persistentRoundData = PersistentData<RoundPersistentData>::Create(path + "/" + PERSISTENT_DATA_FILENAME);
  _persistentRoundData->Load();
}

// Gives the accessors a record to work on when nothing has been loaded; no Load is made here.
void RoundTracker::EnsureLoaded() {
  if (!_persistentRoundData) _persistentRoundData = std::make_unique<SqlitePersistentData<RoundPersistentData>>("");
}

const IRoundData& RoundTracker::GetRoundData() { return PersistentRoundData().data(); }

SqlitePersistentData<RoundPersistentData>& RoundTracker::PersistentRoundData() {
  EnsureLoaded();
  return *_persistentRoundData;
}

LevelData& RoundTracker::GetLevelData(const std::string& levelName) {
  return PersistentRoundData().data().levelData[levelName];  // made with 0 tries when missing
}

void RoundTracker::StartRound(std::int32_t level, const std::string& levelName) {
  auto& record = PersistentRoundData().data();
  record.level = level;
  record.levelName = levelName;
  record.roundId = TrackingCore::NewGuidHex();
  record.playedRoundsInTotal += 1;
  record.lastRoundSessionStart = ::Time::UtcNow();
  record.roundDuration = 0;
  GetLevelData(levelName).roundTries += 1;
  _persistentRoundData->Write();
}

void RoundTracker::AddParameters(ParameterMap& data) {
  const auto& record = PersistentRoundData().data();
  data.Set("round_id", record.roundId);
  data.Set("rlvl", record.level);
  data.Set("rlvln", record.levelName);
  data.Set("t_fails", record.lostRoundsInTotal);
  data.Set("tw_rounds", record.wonRoundsInTotal);
  data.Set("t_rounds", record.playedRoundsInTotal);
  // Uses find rather than GetLevelData so that reading the parameters does not add an entry for an
  // unknown level.
  auto found = record.levelData.find(record.levelName);
  data.Set("rlvl_rounds", found == record.levelData.end() ? 0 : found->second.roundTries);
}

void RoundTracker::EndRound(std::int32_t score, RoundOutcome outcome, ParameterMap& data) {
  auto& record = PersistentRoundData().data();
  // A round that was quit raises neither total, though StartRound already counted it as played.
  if (outcome == RoundOutcome::RoundLost) record.lostRoundsInTotal += 1;
  if (outcome == RoundOutcome::RoundWon) record.wonRoundsInTotal += 1;
  // Must precede the reading of roundDuration below, which would otherwise miss the time since the
  // start or the last resume. The fraction is then dropped: 59.9 is sent as 59.
  UpdateDuration();
  data.Set("duration", static_cast<std::int32_t>(std::trunc(record.roundDuration)));
  data.Set("score", score);
  data.Set("outcome", static_cast<std::int32_t>(outcome));
  _persistentRoundData->Write();
}

// Adds the stretch since the last mark and moves the mark. A round started at 10:00:00 and paused
// at 10:00:40 has 40 seconds; resumed at 10:05:00, which only moves the mark, and ended at
// 10:05:20, it has 60.
void RoundTracker::UpdateDuration() {
  auto& record = PersistentRoundData().data();
  record.roundDuration += (::Time::UtcNow() - record.lastRoundSessionStart).TotalSeconds();
  record.lastRoundSessionStart = ::Time::UtcNow();
}

void RoundTracker::UpdateRoundSessionStartTime() { PersistentRoundData().data().lastRoundSessionStart = ::Time::UtcNow(); }

void RoundTracker::OnApplicationPause(bool paused) {
  // Until TrackStartOfRound has run on this object, pauses leave the loaded record untouched.
  if (!_roundWasStarted) return;
  if (paused) {
    UpdateDuration();
    _persistentRoundData->Write();
  } else {
    UpdateRoundSessionStartTime();
  }
}

std::shared_ptr<engine::RoutineHandle> RoundTracker::TrackStartOfRound(std::int32_t level, const std::string& levelName,
                                                                       std::optional<ParameterMap> data) {
  ParameterMap map = data ? std::move(*data) : ParameterMap{};
  StartRound(level, levelName);
  // After StartRound, so the event carries the new round id and counters; these overwrite caller
  // values under the same keys.
  AddParameters(map);
  _roundWasStarted = true;
  return _coroutinesHost.Start(_tracker.Track(CallId::ROUND_START, std::move(map)));
}

std::shared_ptr<engine::RoutineHandle> RoundTracker::TrackEndOfRound(std::int32_t level, const std::string& levelName,
                                                                     std::int32_t score, std::int32_t outcome,
                                                                     std::optional<ParameterMap> data) {
  const auto& record = PersistentRoundData().data();
  // Compared with the record, not with _roundWasStarted; on a mismatch no counter changes and no
  // event is sent.
  if (level != record.level || levelName != record.levelName) {
    Utilities::Log::Error("Can't end round, round was not started yet for " + std::to_string(level) + ", " +
                          levelName);
    return nullptr;
  }
  ParameterMap map = data ? std::move(*data) : ParameterMap{};
  // Before AddParameters, so the totals sent include this round. An outcome other than 0 or 1
  // changes no win or loss total but is still sent as given.
  EndRound(score, static_cast<RoundOutcome>(outcome), map);
  AddParameters(map);
  return _coroutinesHost.Start(_tracker.Track(CallId::ROUND_END, std::move(map)));
}

}  // namespace Zintu::Services::Tracking
