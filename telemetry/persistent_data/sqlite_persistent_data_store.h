#pragma once
// The static side of the SQL holders: the one open "trk_pd.db" of the run, opened on
// first access (after moving an older copy out of the persistent-data folder).
#include <memory>
#include <optional>
#include <string>

#include "telemetry/persistent_data/sqlite_persistent_data_db.h"

namespace Zintu::Services::Tracking {

class SqlitePersistentDataStore {
 public:
  static constexpr const char* __dbName = "trk_pd.db";

  static bool HasValue(const std::string& key);
  static std::optional<PersistentDataValue> Get(const std::string& key);
  static void Set(const std::string& key, const std::string& value);
  // Closes and forgets the database; the next access opens it again.
  static void Close();
  static std::string DBPath();
  static std::string DBPath(const std::string& name);
  // Opens the database now; an open error other than damage reaches the caller.
  static SqlitePersistentDataDB& InitializeDB();

 private:
  static std::unique_ptr<SqlitePersistentDataDB> __db;
};

}  // namespace Zintu::Services::Tracking
