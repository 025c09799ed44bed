/*
 * Shares one database handle among the record holders through static calls. Reads and writes pass
 * through InitializeDB, which opens the file on first use; Close drops the handle, so the next
 * access goes through the same steps again.
 */
#include "telemetry/persistent_data/sqlite_persistent_data_store.h"

#include "engine/platform/data_folders.h"
#include "platform_client/storage/icloud_backup.h"
#include "telemetry/persistent_data/migration.h"

namespace Zintu::Services::Tracking {

std::unique_ptr<SqlitePersistentDataDB> SqlitePersistentDataStore::__db;

SqlitePersistentDataDB& SqlitePersistentDataStore::InitializeDB() {
  if (!__db) {
    // The migration must come before the open: opening creates the file at the new path, and from
    // then on the migration no longer counts as required.
    PersistentToApplicationDataMigration(__dbName).MigrateIfRequired();
    __db = std::make_unique<SqlitePersistentDataDB>(DBPath(__dbName));
  }
  return *__db;
}

bool SqlitePersistentDataStore::HasValue(const std::string& key) { return InitializeDB().HasValue(key); }

std::optional<PersistentDataValue> SqlitePersistentDataStore::Get(const std::string& key) {
  return InitializeDB().Get(key);
}

void SqlitePersistentDataStore::Set(const std::string& key, const std::string& value) {
  auto& db = InitializeDB();
  db.Set(key, value);
  IcloudBackup::Exclude(db.Path);
}

void SqlitePersistentDataStore::Close() {
  if (__db) __db->Close();
  __db.reset();
}

// Asking for the path does not open the database.
std::string SqlitePersistentDataStore::DBPath() { return __db ? __db->Path : DBPath(__dbName); }

std::string SqlitePersistentDataStore::DBPath(const std::string& name) {
  const std::string folder = engine::DataFolders::ApplicationDataPath();
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace Zintu::Services::Tracking
