/*
 * Exercises SqliteDatabase on real files in a temporary folder per test: rows kept across a
 * reopen, recovery from a garbage file, and two failures that must reach the caller instead of
 * being treated as damage. The helpers plant and read raw bytes beside the database, so the tests
 * can see what became of the files themselves.
 */
#include "engine/sqlite/sqlite_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/temp_data_root.h"

using engine::SqliteDatabase;

namespace {
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS Items (Id INTEGER PRIMARY KEY, Data TEXT)";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A missing file reads as an empty string, so the checks on stale companions also pass when the
// companion is gone.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int CountItems(SqliteDatabase& db) { return db.Db().execAndGet("SELECT COUNT(*) FROM Items").getInt(); }
}  // namespace

TEST(SqliteDatabase, CommittedRowsSurviveReopen) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/items.db";
  {
    auto db = SqliteDatabase::Open(path, kSchema);
    // The statement is declared after the database and so is destroyed before it; both are gone at
    // the end of the block, and the next Open starts from the file.
    SQLite::Statement insert(db->Db(), "INSERT INTO Items (Data) VALUES (?)");
    insert.bind(1, "it's; DROP TABLE Items; --");
    insert.exec();
  }
  auto db = SqliteDatabase::Open(path, kSchema);
  EXPECT_FALSE(db->Recreated());
  EXPECT_EQ(db->Db().execAndGet("SELECT Data FROM Items").getString(), "it's; DROP TABLE Items; --");
  EXPECT_EQ(db->Db().execAndGet("PRAGMA journal_mode").getString(), "wal");
}

TEST(SqliteDatabase, GarbageFileIsSetAsideWithItsCompanionsAndRecreated) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/items.db";
  // A repeated byte cannot match SQLite's file header, so the probe fails with NOTADB.
  const std::string garbage(4096, '\x5a');
  WriteFile(path, garbage);
  WriteFile(path + "-wal", "stale wal bytes");
  WriteFile(path + "-shm", "stale shm bytes");

  auto db = SqliteDatabase::Open(path, kSchema);
  EXPECT_TRUE(db->Recreated());
  EXPECT_EQ(CountItems(*db), 0);
  db->Db().exec("INSERT INTO Items (Data) VALUES ('fresh')");
  EXPECT_EQ(ReadFile(path + ".damaged"), garbage);
  // SQLite itself may drop the companions when the failed connection closes; either way
  // none of the stale bytes stays beside the new file.
  EXPECT_NE(ReadFile(path + "-wal"), "stale wal bytes");
  EXPECT_NE(ReadFile(path + "-shm"), "stale shm bytes");
  // Closes the connection so that the next Open has to find the fresh row on disk, and must not
  // report a recreation again.
  db.reset();

  auto again = SqliteDatabase::Open(path, kSchema);
  EXPECT_FALSE(again->Recreated());
  EXPECT_EQ(CountItems(*again), 1);
}

TEST(SqliteDatabase, LockedDatabasePropagatesAndIsLeftAlone) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/items.db";
  // A rollback-journal database held under an exclusive lock by another connection.
  SQLite::Database holder(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  holder.exec(kSchema);
  holder.exec("INSERT INTO Items (Data) VALUES ('kept')");
  // The lock lasts until the COMMIT below, so Open's first statements meet a busy database, which
  // is not damage.
  holder.exec("BEGIN EXCLUSIVE");

  try {
    SqliteDatabase::Open(path, kSchema);
    FAIL() << "a locked database must not open";
  } catch (const SQLite::Exception& error) {
    EXPECT_FALSE(SqliteDatabase::IsDamage(error));
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  holder.exec("COMMIT");
  EXPECT_EQ(holder.execAndGet("SELECT COUNT(*) FROM Items").getInt(), 1);
}

TEST(SqliteDatabase, UnopenablePathPropagates) {
  engine::TempDataRoot root;
  // SQLite creates a missing file but not missing folders, so the open fails with an error that is
  // rethrown.
  EXPECT_THROW(SqliteDatabase::Open(root.Path() + "/missing/dir/items.db", kSchema), SQLite::Exception);
}
