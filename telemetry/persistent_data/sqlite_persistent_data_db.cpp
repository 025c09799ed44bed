/*
 * Stores and finds text values by key in one SQLite file. Get and Set cut the key in the same way
 * before they touch the table, so a record is still found when the folders in front of it change.
 * Each statement takes its connection from Db(), which throws when the constructor gave up early
 * or Close has run.
 */
#include "telemetry/persistent_data/sqlite_persistent_data_db.h"

#include <SQLiteCpp/Statement.h>

#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/utilities/log.h"
#include "platform_client/storage/icloud_backup.h"

namespace Zintu::Services::Tracking {

namespace {
// UNIQUE is what lets INSERT OR REPLACE replace a row and keeps the update in Set to one row at
// most.
constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS PersistentData (Key TEXT UNIQUE, Value TEXT)";

// Makes the text match literally in a LIKE pattern: "host_a" becomes "host\_a", since a bare
// underscore would also match "hostXa". The backslash is escaped too because the query names it as
// the escape character.
std::string EscapeLike(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}
}  // namespace

SqlitePersistentDataDB::SqlitePersistentDataDB(std::string path) : Path(std::move(path)) {
  Utilities::Log::Info("Creating tracking persistent data sql db handle at " + Path);
  try {
    const std::string folder = engine::FolderOf(Path);
    // SQLite creates a missing file but not a missing folder. A bare file name has no folder to
    // make.
    if (!folder.empty()) engine::CreateDirectory(folder);
  } catch (const engine::IOException& error) {
    Utilities::Log::Error(std::string("Could not create tracking persistent data dir - ") + error.what());
    return;
  }
  _connection = engine::SqliteDatabase::Open(Path, Schema);
  IcloudBackup::Exclude(Path);
}

SQLite::Database& SqlitePersistentDataDB::Db() {
  if (!IsOpen()) throw engine::InvalidOperationException("The tracking persistent data database is not open");
  return _connection->Db();
}

// "/data/files/trk/sessionTracker" splits into "", "data", "files", "trk" and "sessionTracker",
// and the last two are joined again. A key of one or two parts comes back unchanged.
std::string SqlitePersistentDataDB::TruncateFilePathKey(const std::string& key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = key.find('/', start);
    parts.push_back(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.size() <= 2) return key;
  return parts[parts.size() - 2] + "/" + parts.back();
}

std::vector<PersistentDataValue> SqlitePersistentDataDB::GetAll() {
  SQLite::Statement query(Db(), "SELECT Key, Value FROM PersistentData");
  std::vector<PersistentDataValue> rows;
  while (query.executeStep()) rows.push_back({query.getColumn(0).getString(), query.getColumn(1).getString()});
  return rows;
}

std::optional<PersistentDataValue> SqlitePersistentDataDB::Get(const std::string& key) {
  const std::string cut = TruncateFilePathKey(key);
  SQLite::Statement exact(Db(), "SELECT Key, Value FROM PersistentData WHERE Key = ?");
  exact.bind(1, cut);
  if (exact.executeStep()) return PersistentDataValue{exact.getColumn(0).getString(), exact.getColumn(1).getString()};
  // Reached only when no exact row exists. The slash in the pattern keeps "xcore-once/host_a" from
  // matching "core-once/host_a". The returned Key is the longer one as stored.
  SQLite::Statement suffix(Db(), "SELECT Key, Value FROM PersistentData WHERE Key LIKE ? ESCAPE '\\' LIMIT 1");
  suffix.bind(1, "%/" + EscapeLike(cut));
  if (suffix.executeStep())
    return PersistentDataValue{suffix.getColumn(0).getString(), suffix.getColumn(1).getString()};
  return std::nullopt;
}

void SqlitePersistentDataDB::Set(const std::string& key, const std::string& value) {
  const std::string cut = TruncateFilePathKey(key);
  SQLite::Statement update(Db(), "UPDATE PersistentData SET Value = ? WHERE Key = ?");
  update.bind(1, value);
  update.bind(2, cut);
  // exec returns the number of rows matched by the update, so writing the same value again still
  // counts and does not reach the insert. A row under a longer key is not touched here; the new
  // short row wins in Get from then on.
  if (update.exec() > 0) {
    Utilities::Log::Debug("Updated existing key " + cut + " with value " + value);
    return;
  }
  Utilities::Log::Debug("Inserting new key " + cut + " with value " + value);
  SQLite::Statement insert(Db(), "INSERT OR REPLACE INTO PersistentData (Key, Value) VALUES (?, ?)");
  insert.bind(1, cut);
  insert.bind(2, value);
  insert.exec();
}

void SqlitePersistentDataDB::Close() { _connection.reset(); }

}  // namespace Zintu::Services::Tracking
