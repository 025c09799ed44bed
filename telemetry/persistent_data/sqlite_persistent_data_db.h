#pragma once
// The key-value table "PersistentData" (Key TEXT UNIQUE, Value TEXT) of one database
// file. Keys are stored cut to the record path's last two components and found again by
// exact match; a row that an older version stored under a longer key is found once by
// its suffix (wildcards escaped) and superseded by the next write.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sqlite/sqlite_database.h"
#include "telemetry/persistent_data/persistent_data_value.h"

namespace Zintu::Services::Tracking {

class SqlitePersistentDataDB {
 public:
  // Creates the file's folder and opens the database. A folder that cannot be made is
  // logged and leaves the database unopened (every access then fails); a damaged file is
  // set aside and recreated; any other open error reaches the caller.
  explicit SqlitePersistentDataDB(std::string path);

  std::vector<PersistentDataValue> GetAll();
  std::optional<PersistentDataValue> Get(const std::string& key);
  bool HasValue(const std::string& key) { return Get(key).has_value(); }
  void Set(const std::string& key, const std::string& value);
  void Close();
  bool IsOpen() const { return _connection && _connection->IsOpen(); }

  const std::string Path;

  static std::string TruncateFilePathKey(const std::string& key);

 private:
  SQLite::Database& Db();
  std::unique_ptr<engine::SqliteDatabase> _connection;
};

}  // namespace Zintu::Services::Tracking
