/*
 * Turns the platform's records into JSON text and back by way of two private structs that describe
 * the file's fields. Write copies the records into those structs and serialises them. Read goes
 * the other way and answers nullopt for text it cannot use, turning exceptions derived from
 * std::exception into that same answer.
 */
#include "social/achievements/game_services_record_codec.h"

#include <exception>
#include <vector>

#include "foundation/json/json.h"
#include "foundation/json/json_fields.h"

namespace {
struct AchievementRecord {
  std::string id;
  bool completed = false;
  int steps = 0;
  static void Describe(JsonFields<AchievementRecord>& f) {
    f.Field("id", &AchievementRecord::id)
        .Field("completed", &AchievementRecord::completed)
        .Field("steps", &AchievementRecord::steps);
  }
};
struct RecordFile {
  bool signedIn = false;
  std::vector<AchievementRecord> achievements;
  static void Describe(JsonFields<RecordFile>& f) {
    f.Field("signedIn", &RecordFile::signedIn).Field("achievements", &RecordFile::achievements);
  }
};
}  // namespace

GAME_TYPE_NAME(AchievementRecord, "GameServices.AchievementRecord")
GAME_TYPE_NAME(RecordFile, "GameServices.RecordFile")

std::string GameServicesRecordCodec::Write(const sdk::GameServicesRecords& records) const {
  RecordFile file{records.signedIn, {}};
  // Braced values are matched by position, so the members of AchievementRecord have to stay in the
  // order id, completed, steps.
  for (const auto& a : records.achievements) file.achievements.push_back({a.id, a.completed, a.steps});
  return JSON::Serialize(file, true);
}

std::optional<sdk::GameServicesRecords> GameServicesRecordCodec::Read(const std::string& text) const {
  try {
    auto root = JSON::Deserialize(std::string_view(text));
    // Valid JSON whose root is something else, such as a list, is refused here before the typed
    // read.
    if (!root || !root->AsDictionary()) return std::nullopt;
    RecordFile file = JSON::Deserialize<RecordFile>(text);
    sdk::GameServicesRecords records{file.signedIn, {}};
    for (const auto& a : file.achievements) records.achievements.push_back({a.id, a.completed, a.steps});
    return records;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
