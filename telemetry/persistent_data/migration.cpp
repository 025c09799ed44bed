/*
 * Moves the tracking database to the application data folder by copying its rows through two open
 * databases and then deleting the old file. Whether the move is due is read from the files
 * themselves, with no stored flag. A standard exception during the move is logged and goes no
 * further, so the caller can carry on and open the new path.
 */
#include "telemetry/persistent_data/migration.h"

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "foundation/utilities/log.h"
#include "telemetry/persistent_data/sqlite_persistent_data_db.h"

namespace Zintu::Services::Tracking {

namespace {
std::string Join(const std::string& folder, const std::string& name) { return folder.empty() ? name : folder + "/" + name; }

// SQLite may keep "-wal" and "-shm" files beside a database; left behind, they could be taken for
// part of a later database at the same path.
void DeleteWithCompanions(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) engine::DeleteFile(path + suffix);
}
}  // namespace

std::string PersistentToApplicationDataMigration::Purpose() {
  // clang-format off
  return "Move tracking persistent data to the application data path instead of the persistent data path due to data loss issues";
  // clang-format on
}

std::string PersistentToApplicationDataMigration::OldPath() const {
  return Join(engine::DataFolders::PersistentDataPath(), _name);
}

std::string PersistentToApplicationDataMigration::NewPath() const {
  return Join(engine::DataFolders::ApplicationDataPath(), _name);
}

// An existing database at the new path blocks the move, so old rows cannot overwrite newer ones.
bool PersistentToApplicationDataMigration::Required() {
  const std::string from = OldPath(), to = NewPath();
  return engine::FileExists(from) && !engine::FileExists(to) && from != to;
}

void PersistentToApplicationDataMigration::Migrate() {
  const std::string from = OldPath(), to = NewPath();
  try {
    SqlitePersistentDataDB oldDb(from);
    SqlitePersistentDataDB newDb(to);
    // Set cuts keys, so a row stored as "data/files/trk/roundTracker" arrives as
    // "trk/roundTracker".
    for (const auto& row : oldDb.GetAll()) newDb.Set(row.Key, row.Value);
    // Both handles are closed before the old file is deleted, so that no connection still holds
    // it.
    oldDb.Close();
    newDb.Close();
    if (engine::FileExists(from)) {
      Utilities::Log::Warning("Old db still exists at " + from + " - explicitly deleting");
      DeleteWithCompanions(from);
    }
    Utilities::Log::Warning("Migrated DB from " + from + " to " + to);
  } catch (const std::exception& error) {
    Utilities::Log::Error(std::string("Couldn't migrate tracking data to app data dir - ") + error.what());
  }
}

}  // namespace Zintu::Services::Tracking
