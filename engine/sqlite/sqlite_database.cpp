/*
 * Opens a SQLite file and makes it prove itself readable before anyone gets it. Open runs
 * OpenAndProbe; an error that IsDamage recognises sends the files through SetAside and leads to
 * one second attempt, while other SQLite errors go to the caller.
 */
#include "engine/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/runtime/log.h"

namespace engine {

namespace {
// The old target goes first even when there is nothing to move, so a companion from an earlier
// set-aside never stays beside a newer copy.
void MoveIfPresent(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::remove(to, ec);
  if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to);
}
}  // namespace

bool SqliteDatabase::IsDamage(const SQLite::Exception& error) {
  // The low byte of an extended code is the primary one: SQLITE_CORRUPT_VTAB, 267, masks to 11,
  // SQLITE_CORRUPT.
  int primary = error.getExtendedErrorCode() & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return true;
  primary = error.getErrorCode() & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void SqliteDatabase::SetAside(const std::string& path) {
  const std::string aside = path + DamagedSuffix;
  MoveIfPresent(path, aside);
  MoveIfPresent(path + "-wal", aside + "-wal");
  MoveIfPresent(path + "-shm", aside + "-shm");
}

std::unique_ptr<SQLite::Database> SqliteDatabase::OpenAndProbe(const std::string& path,
                                                               const std::string& schemaSql) {
  auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                                         SQLite::OPEN_FULLMUTEX);
  db->exec("PRAGMA journal_mode=WAL");
  db->exec("PRAGMA synchronous=NORMAL");
  // Closing would copy the log into the file and sync both, tens of milliseconds of the
  // quit; the log stays instead and the next open reads it (nothing committed is lost).
  sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!schemaSql.empty()) db->exec(schemaSql);
  // Makes SQLite read the file even when the schema is empty.
  db->execAndGet("PRAGMA schema_version");
  return db;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, const std::string& schemaSql) {
  try {
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(path, OpenAndProbe(path, schemaSql), false));
  } catch (const SQLite::Exception& error) {
    if (!IsDamage(error)) throw;
    Log::Warning("SQLite database " + path + " is damaged (" + error.what() + "); set aside as " + path +
                 DamagedSuffix + " and created afresh");
  }
  // The failed connection was already closed by unwinding. The second open stands outside the try,
  // so its failure propagates instead of looping.
  SetAside(path);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(path, OpenAndProbe(path, schemaSql), true));
}

}  // namespace engine
