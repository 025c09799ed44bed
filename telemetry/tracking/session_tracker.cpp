/*
 * Runs the session life cycle: Init loads the record, Update starts the first session after a
 * delay, and pauses end or resume it. StartSession prepares the start event, and
 * TrySendStartSession asks the configuration whether it may go out, with Update retrying after a
 * refusal. The state becomes Running only once it is sent. Play time is added to the record at
 * session end; until then readers add the seconds since _playTimeCountedFrom.
 */
#include "telemetry/tracking/session_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "foundation/utilities/log.h"
#include "foundation/utilities/time.h"
#include "telemetry/tracking/call_id.h"
#include "telemetry/tracking/device_information.h"
#include "telemetry/tracking/tracking.h"
#include "telemetry/tracking_core/guid_text.h"

namespace Zintu::Services::Tracking {

namespace {
// No epoch time exceeds infinity, so the retry test in Update stays false while this is set.
constexpr double Never = std::numeric_limits<double>::infinity();

// Drops the fraction and limits the range: 12.9 gives 12, and a negative span, after the clock was
// set back, gives 0.
std::int32_t WholeSeconds(engine::TimeSpan span) {
  const double seconds = std::trunc(span.TotalSeconds());
  return static_cast<std::int32_t>(std::clamp(seconds, 0.0, 2147483647.0));
}
}  // namespace

SessionTracker::SessionTracker(Tracker& tracker, TrackingConfiguration& configuration, CoroutinesHost host)
    : _lastSessionEndUtc(engine::DateTime::MinValue()),
      _awakeId(TrackingCore::NewGuidText()),
      _tracker(tracker),
      _configuration(configuration),
      _nextTrySendSessionStart(Never),
      _coroutinesHost(std::move(host)) {}

void SessionTracker::Init(const std::string& path) {
  _persistentDataPath = path + "/" + PERSISTENT_DATA_FILENAME;
  LoadPersistentData();
  _state = StateId::Initialized;
}

void SessionTracker::LoadPersistentData() {
  _persistentData = PersistentData<SessionTrackerPersistentData>::Create(_persistentDataPath);
  _persistentData->Load();
}

void SessionTracker::TrackNow(const std::string& callName, ParameterMap data) {
  _coroutinesHost.Start(_tracker.Track(callName, std::move(data)));
}

void SessionTracker::Awake() { TrackNow(CallId::AWAKE, ParameterMap{{"awake_id", _awakeId}}); }

void SessionTracker::Start() {
  // START_DELAY is in milliseconds, the engine's clock in seconds.
  _startupDelayTimer = engine::Time::realtimeSinceStartupAsDouble() + START_DELAY / 1000.0;
}

void SessionTracker::Update(float) {
  if (_sessionStartData && static_cast<double>(::Time::EpochTime()) > _nextTrySendSessionStart)
    TrySendStartSession(*_sessionStartData);
  if (_startupDelayTimer && engine::Time::realtimeSinceStartupAsDouble() >= *_startupDelayTimer) {
    _startupDelayTimer.reset();  // one shot
    _shouldStart = true;
  }
  // Reads and clears the flag in one step, so one request starts one session.
  if (_shouldStart.exchange(false)) {
    StartSession();
    HandleTrackAppInstall();
  }
}

void SessionTracker::StartNewSession() {
  StartSession();
  HandleTrackAppInstall();
}

void SessionTracker::HandleTrackAppInstall() { DeviceInformation::TrackInstall(); }

void SessionTracker::StartSession() {
  Utilities::Log::Info("SESSION START");
  _state = StateId::Starting;
  ParameterMap data{{"awake_id", _awakeId}};
  _sessionStart = ::Time::UtcNow();
  _playTimeCountedFrom = *_sessionStart;
  _sessionId = TrackingCore::NewGuidHex();
  if (!_persistentData) LoadPersistentData();
  // Counted here and not in TrySendStartSession, so retries of the start event do not raise the
  // count again.
  _persistentData->data().sessionCount += 1;
  _sessionStartData = std::move(data);
  TrySendStartSession(*_sessionStartData);
}

bool SessionTracker::TrySendStartSession(ParameterMap& data) {
  const bool send = !_configuration.onSessionStart || _configuration.onSessionStart(data);
  Utilities::Log::Debug(std::string("should send session start? ") + (send ? "True" : "False"));
  if (send) {
    // data refers to the map inside _sessionStartData, so it has to be moved out before the reset
    // destroys it.
    ParameterMap start = std::move(data);
    _sessionStartData.reset();
    _nextTrySendSessionStart = Never;
    _lastSessionEndUtc = ::Time::UtcNow();
    _state = StateId::Running;
    TrackNow(CallId::SESSION_START, std::move(start));
  } else {
    // The data stays in _sessionStartData, including changes made by the callback, and Update
    // offers it again after the delay.
    _nextTrySendSessionStart = static_cast<double>(::Time::EpochTime()) + START_SESSION_CALL_RETRY_DELAY;
  }
  return send;
}

std::int32_t SessionTracker::UncountedSeconds() const {
  if (!_sessionStart || _state == StateId::Ended) return 0;  // a break is not play time
  return WholeSeconds(::Time::UtcNow() - _playTimeCountedFrom);
}

void SessionTracker::EndSession() {
  Utilities::Log::Info("SESSION END");
  ParameterMap data;
  if (_configuration.onSessionEnd) _configuration.onSessionEnd(data);
  TrackNow(CallId::SESSION_END, std::move(data));
  const std::int32_t added = UncountedSeconds();
  _persistentData->data().totalPlaytimeSeconds += added;
  // Moves the mark by exactly the seconds just added, so they are not counted twice. With 90.7
  // seconds played, 90 go into the total and the mark advances by 90.
  _playTimeCountedFrom = _playTimeCountedFrom + engine::TimeSpan::FromWholeSeconds(added);
  _persistentData->Write();
  _lastSessionEndUtc = ::Time::UtcNow();
  _state = StateId::Ended;
}

void SessionTracker::OnApplicationPause(bool paused) {
  // A session whose start event is still held back is neither ended nor resumed by a pause.
  if (_state != StateId::Running && _state != StateId::Ended) return;
  if (paused) {
    if (_state == StateId::Running) EndSession();
    return;
  }
  if (_state != StateId::Ended) return;
  // A break up to and including the limit continues the same session, with its id and count
  // unchanged and no new start event. A longer one starts a new session.
  if (WholeSeconds(::Time::UtcNow() - _lastSessionEndUtc) <= SESSION_MAX_BREAK_DURATATION_SECONDS) {
    _state = StateId::Running;
    _playTimeCountedFrom = ::Time::UtcNow();  // the break is not play time
  } else {
    StartSession();
  }
}

void SessionTracker::AddParametersTo(ParameterMap& data) {
  if (!_persistentData) LoadPersistentData();
  // Null until the first StartSession, for instance when Awake runs.
  if (_sessionId)
    data.Set("sid", *_sessionId);
  else
    data.Set("sid", TrackingNull{});
  const auto& record = _persistentData->data();
  // Added in 64 bits and then capped: 2147483600 stored plus 100 uncounted gives 2147483647
  // instead of overflowing.
  data.Set("pt", static_cast<std::int32_t>(std::min<std::int64_t>(
                     std::int64_t{record.totalPlaytimeSeconds} + UncountedSeconds(), 2147483647)));
  // Unlike "sid" and "pt", a count already in the data is kept.
  if (!data.Contains("sc")) data.Set("sc", record.sessionCount);
}

std::optional<SessionTracker::Snapshot> SessionTracker::GetSessionTrackerData() const {
  // Being const, this does not load the record as AddParametersTo does; it reports nothing until
  // that has happened.
  if (!_persistentData) return std::nullopt;
  Snapshot snapshot;
  snapshot.sessionCount = _persistentData->data().sessionCount;
  snapshot.totalPlaytimeSeconds = _persistentData->data().totalPlaytimeSeconds + UncountedSeconds();
  return snapshot;
}

}  // namespace Zintu::Services::Tracking
