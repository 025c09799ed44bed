#pragma once
// Sessions: "awake" at each start of the client, the session start "pgr" about two
// seconds after the dispatcher started (held back while the game's callback says no and
// offered again once a second), "send" at each pause, and a new session when the app
// comes back after more than 60 seconds. Adds "sid", "pt" and "sc" to every event.
//
// Play time counts each second once: an end adds only the whole seconds since the later
// of the session start and the last end (the remainder carries over), so a session
// resumed within 60 s is not counted twice; before the first session start of a run
// "pt" is the stored total.
//
// The start delay is measured on the engine's real-time clock on the main thread (the
// manual stepper drives it in tests); the flag it sets is an atomic bool.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/date_time.h"
#include "telemetry/persistent_data/persistent_data.h"
#include "telemetry/tracking/coroutines_host.h"
#include "telemetry/tracking/life_cycle_receiver.h"
#include "telemetry/tracking/parameter_provider.h"
#include "telemetry/tracking/tracker.h"
#include "telemetry/tracking/tracking_configuration.h"
#include "telemetry/tracking/tracking_records.h"

namespace Zintu::Services::Tracking {

class SessionTracker : public ILifeCycleReceiver, public IParameterProvider {
 public:
  static constexpr const char* PERSISTENT_DATA_FILENAME = "sessionTracker";
  static constexpr double START_SESSION_CALL_RETRY_DELAY = 0.5;
  static constexpr std::int32_t SESSION_MAX_BREAK_DURATATION_SECONDS = 60;
  static constexpr std::int32_t START_DELAY = 2000;

  enum class StateId : int { None = 0, Initialized = 1, Starting = 2, Running = 3, Ended = 4 };

  struct Snapshot : ISessionTrackerData {
    std::int32_t sessionCount = 0;
    std::int32_t totalPlaytimeSeconds = 0;
    std::int32_t SessionCount() const override { return sessionCount; }
    std::int32_t TotalPlaytimeSeconds() const override { return totalPlaytimeSeconds; }
  };

  SessionTracker(Tracker& tracker, TrackingConfiguration& configuration, CoroutinesHost host);

  void Init(const std::string& path);
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  void OnApplicationPause(bool paused) override;
  void AddParametersTo(ParameterMap& data) override;

  virtual void LoadPersistentData();
  virtual void HandleTrackAppInstall();
  virtual void StartSession();
  virtual void EndSession();
  void StartNewSession();

  std::optional<Snapshot> GetSessionTrackerData() const;
  StateId state() const { return _state; }
  const std::optional<std::string>& sessionId() const { return _sessionId; }
  const std::string& awakeId() const { return _awakeId; }
  bool HoldsSessionStart() const { return _sessionStartData.has_value(); }

 private:
  void TrackNow(const std::string& callName, ParameterMap data);
  bool TrySendStartSession(ParameterMap& data);
  std::int32_t UncountedSeconds() const;

  std::optional<engine::DateTime> _sessionStart;
  engine::DateTime _lastSessionEndUtc;
  engine::DateTime _playTimeCountedFrom;
  std::optional<std::string> _sessionId;
  std::string _awakeId;
  std::optional<ParameterMap> _sessionStartData;
  Tracker& _tracker;
  TrackingConfiguration& _configuration;
  std::unique_ptr<SqlitePersistentData<SessionTrackerPersistentData>> _persistentData;
  double _nextTrySendSessionStart;
  StateId _state = StateId::None;
  std::string _persistentDataPath;
  CoroutinesHost _coroutinesHost;
  // The one-shot start delay: when it ends on the real-time clock, checked each frame
  // on the main thread instead of a worker-thread timer.
  std::optional<double> _startupDelayTimer;
  std::atomic<bool> _shouldStart{false};
};

}  // namespace Zintu::Services::Tracking
