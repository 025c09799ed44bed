/*
 * Defines plain records whose Describe functions tie JSON field names to members. The session and
 * round records also implement interfaces made of const getters, so code that holds only the
 * interface can read the values while the owner of the record writes its public fields directly.
 */
#pragma once
// The analytics client's stored records (in "trk_pd.db", through the persistent holders).
#include <cstdint>
#include <map>
#include <string>

#include "engine/runtime/date_time.h"
#include "foundation/json/json_fields.h"

namespace Zintu::Services::Tracking {

// The one-time events already sent.
struct TrackingCorePersistentData {
  std::map<std::string, bool> TrackedOneTimeCalls;
  static void Describe(JsonFields<TrackingCorePersistentData>& f) {
    // The text names the JSON field and the pointer names the member, so a renamed member must
    // keep its old text to go on matching records already stored.
    f.Field("TrackedOneTimeCalls", &TrackingCorePersistentData::TrackedOneTimeCalls);
  }
};

class ISessionTrackerData {
 public:
  virtual ~ISessionTrackerData() = default;
  virtual std::int32_t SessionCount() const = 0;
  virtual std::int32_t TotalPlaytimeSeconds() const = 0;
};

// Both counters start at 0 for a player with no stored record. As a signed 32-bit number,
// totalPlaytimeSeconds holds 2,147,483,647 seconds, about 68 years.
struct SessionTrackerPersistentData : ISessionTrackerData {
  std::int32_t sessionCount = 0;
  std::int32_t totalPlaytimeSeconds = 0;
  std::int32_t SessionCount() const override { return sessionCount; }
  std::int32_t TotalPlaytimeSeconds() const override { return totalPlaytimeSeconds; }
  static void Describe(JsonFields<SessionTrackerPersistentData>& f) {
    f.Field("sessionCount", &SessionTrackerPersistentData::sessionCount)
        .Field("totalPlaytimeSeconds", &SessionTrackerPersistentData::totalPlaytimeSeconds);
  }
};

// The value type of RoundPersistentData::levelData. It has a Describe of its own because it is
// stored nested inside that record.
struct LevelData {
  std::int32_t roundTries = 0;
  static void Describe(JsonFields<LevelData>& f) { f.Field("roundTries", &LevelData::roundTries); }
};

class IRoundData {
 public:
  virtual ~IRoundData() = default;
  virtual engine::DateTime LastRoundSessionStart() const = 0;
  virtual double RoundDuration() const = 0;
  // RoundId and LevelName return references into the record: they show later changes and must not
  // be kept beyond its life.
  virtual const std::string& RoundId() const = 0;
  virtual std::int32_t Level() const = 0;
  virtual const std::string& LevelName() const = 0;
  virtual std::int32_t PlayedRoundsInTotal() const = 0;
  virtual std::int32_t LostRoundsInTotal() const = 0;
  virtual std::int32_t WonRoundsInTotal() const = 0;
};

struct RoundPersistentData : IRoundData {
  // Set by the constructor, so a new record carries its creation time here until a round or a
  // stored record replaces it.
  engine::DateTime lastRoundSessionStart;
  double roundDuration = 0;
  std::string roundId;
  std::int32_t level = 0;
  std::string levelName;
  std::int32_t playedRoundsInTotal = 0;
  std::int32_t lostRoundsInTotal = 0;
  std::int32_t wonRoundsInTotal = 0;
  // Not reachable through IRoundData. Looking up a new key with operator[] inserts an entry with
  // roundTries 0, so a first try can simply be incremented.
  std::map<std::string, LevelData> levelData;

  RoundPersistentData();
  engine::DateTime LastRoundSessionStart() const override { return lastRoundSessionStart; }
  double RoundDuration() const override { return roundDuration; }
  const std::string& RoundId() const override { return roundId; }
  std::int32_t Level() const override { return level; }
  const std::string& LevelName() const override { return levelName; }
  std::int32_t PlayedRoundsInTotal() const override { return playedRoundsInTotal; }
  std::int32_t LostRoundsInTotal() const override { return lostRoundsInTotal; }
  std::int32_t WonRoundsInTotal() const override { return wonRoundsInTotal; }

  // Lists all nine fields; one added to the struct must be added here too, or it is left out of
  // the description.
  static void Describe(JsonFields<RoundPersistentData>& f) {
    f.Field("lastRoundSessionStart", &RoundPersistentData::lastRoundSessionStart)
        .Field("roundDuration", &RoundPersistentData::roundDuration)
        .Field("roundId", &RoundPersistentData::roundId)
        .Field("level", &RoundPersistentData::level)
        .Field("levelName", &RoundPersistentData::levelName)
        .Field("playedRoundsInTotal", &RoundPersistentData::playedRoundsInTotal)
        .Field("lostRoundsInTotal", &RoundPersistentData::lostRoundsInTotal)
        .Field("wonRoundsInTotal", &RoundPersistentData::wonRoundsInTotal)
        .Field("levelData", &RoundPersistentData::levelData);
  }
};

}  // namespace Zintu::Services::Tracking
