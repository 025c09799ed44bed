#pragma once
// Rounds: "sor" and "eor" with the stored round counters; a round's duration counts only
// the time the app spent in the foreground.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine_handle.h"
#include "telemetry/persistent_data/persistent_data.h"
#include "telemetry/tracking/coroutines_host.h"
#include "telemetry/tracking/life_cycle_receiver.h"
#include "telemetry/tracking/tracker.h"
#include "telemetry/tracking/tracking_records.h"

namespace Zintu::Services::Tracking {

enum class RoundOutcome : int { RoundLost = 0, RoundWon = 1, RoundQuitOrCanceled = 2 };

class RoundTracker : public ILifeCycleReceiver, public std::enable_shared_from_this<RoundTracker> {
 public:
  static constexpr const char* PERSISTENT_DATA_FILENAME = "roundTracker";

  RoundTracker(Tracker& tracker, CoroutinesHost host) : _tracker(tracker), _coroutinesHost(std::move(host)) {}

  void Awake() override {}
  void Start() override {}
  void Update(float) override {}
  void OnApplicationPause(bool paused) override;

  // Loads the record from path/roundTracker and registers with the dispatcher.
  virtual void StartLifecycle(const std::string& path);
  virtual void LoadPersistentData(const std::string& path);
  virtual void StartRound(std::int32_t level, const std::string& levelName);
  virtual void EndRound(std::int32_t score, RoundOutcome outcome, ParameterMap& data);
  virtual void AddParameters(ParameterMap& data);
  virtual LevelData& GetLevelData(const std::string& levelName);
  virtual void UpdateDuration();
  virtual void UpdateRoundSessionStartTime();

  std::shared_ptr<engine::RoutineHandle> TrackStartOfRound(std::int32_t level, const std::string& levelName,
                                                           std::optional<ParameterMap> data = std::nullopt);
  // None when the level and level name are not those of the started round.
  std::shared_ptr<engine::RoutineHandle> TrackEndOfRound(std::int32_t level, const std::string& levelName,
                                                         std::int32_t score, std::int32_t outcome,
                                                         std::optional<ParameterMap> data = std::nullopt);

  const IRoundData& GetRoundData();
  SqlitePersistentData<RoundPersistentData>& PersistentRoundData();
  bool RoundWasStarted() const { return _roundWasStarted; }

 private:
  void EnsureLoaded();

  Tracker& _tracker;
  bool _roundWasStarted = false;
  CoroutinesHost _coroutinesHost;
  std::unique_ptr<SqlitePersistentData<RoundPersistentData>> _persistentRoundData;
  bool registered_ = false;
};

}  // namespace Zintu::Services::Tracking
