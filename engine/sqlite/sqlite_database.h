#pragma once
// One way to open a SQLite database for the game's queues and caches (SQLiteCpp beneath).
//
// - Opened read-write, create, full mutex; statements take bound parameters only.
// - SQLite opens a garbage file without complaint and fails at the first statement, so
//   Open probes at once: it switches to WAL, runs the caller's schema (create-if-missing)
//   and reads the schema version. A failure whose extended result code is CORRUPT or
//   NOTADB is damage: the file is set aside as "<path>.damaged" together with its "-wal"
//   and "-shm" companions (so no stale WAL is replayed into the new file; only the newest
//   set-aside copy is kept) and the database is created afresh, once. Any other failure
//   (locked, no permission, disk full) propagates and the files are left alone.
// - WAL with synchronous=NORMAL: a committed transaction survives the process being
//   killed (kill -9) without an fsync per commit, so a commit never stalls the frame. It
//   does not survive a power loss or an OS crash: the last commits may be rolled back.
#include <memory>
#include <string>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

namespace engine {

class SqliteDatabase {
 public:
  static constexpr const char* DamagedSuffix = ".damaged";

  // Opens (and on damage recreates once) the database at path; schemaSql is executed at
  // every open and must be idempotent ("CREATE TABLE IF NOT EXISTS ...").
  static std::unique_ptr<SqliteDatabase> Open(const std::string& path, const std::string& schemaSql);

  // Whether a SQLite failure means the file itself is damaged.
  static bool IsDamage(const SQLite::Exception& error);
  // Moves the file and its "-wal" and "-shm" companions aside (replacing an older copy).
  static void SetAside(const std::string& path);

  SQLite::Database& Db() { return *db_; }
  const std::string& Path() const { return path_; }
  // Whether this open found a damaged file and started afresh.
  bool Recreated() const { return recreated_; }
  void Close() { db_.reset(); }
  bool IsOpen() const { return db_ != nullptr; }

 private:
  SqliteDatabase(std::string path, std::unique_ptr<SQLite::Database> db, bool recreated)
      : path_(std::move(path)), db_(std::move(db)), recreated_(recreated) {}
  static std::unique_ptr<SQLite::Database> OpenAndProbe(const std::string& path, const std::string& schemaSql);

  std::string path_;
  std::unique_ptr<SQLite::Database> db_;
  bool recreated_ = false;
};

}  // namespace engine
