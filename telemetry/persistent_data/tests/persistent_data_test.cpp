/*
 * Exercises the record holders, the shared store and the move between folders on real files under
 * a temporary data root. Cases write through a holder or the store, then check by loading into a
 * fresh holder or by reading the table over a separate connection. The store's handle is static,
 * so the fixture closes it before and after each case. Where warnings matter, a recorder is set up
 * before the call that logs them.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "platform_client/records/service_log_recorder.h"
#include "telemetry/persistent_data/persistent_data.h"

using namespace Zintu::Services::Tracking;

namespace {

// Describe fixes the names and order of the JSON fields, which the exact text comparisons below
// rely on.
struct Counters {
  int sessionCount = 0;
  int totalPlaytimeSeconds = 0;
  static void Describe(JsonFields<Counters>& f) {
    f.Field("sessionCount", &Counters::sessionCount).Field("totalPlaytimeSeconds", &Counters::totalPlaytimeSeconds);
  }
};

struct StoreTest : ::testing::Test {
  // Declared before app, because members are initialized in order and app must be read from the
  // temporary root. The destructor body closes the database before this member is destroyed.
  engine::TempDataRoot root;
  std::string app = engine::DataFolders::ApplicationDataPath();
  // A handle left open by an earlier test would still belong to that test's folder.
  StoreTest() { SqlitePersistentDataStore::Close(); }
  ~StoreTest() override { SqlitePersistentDataStore::Close(); }

  std::vector<PersistentDataValue> Rows(const std::string& path) {
    // Reads the file over its own connection, so the rows seen are those really written and not
    // something the store holds in memory.
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT Key, Value FROM PersistentData ORDER BY Key");
    std::vector<PersistentDataValue> out;
    while (q.executeStep()) out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString()});
    return out;
  }
};

TEST_F(StoreTest, RecordsAreStoredUnderTheirCutKeyAndFoundFromAnotherDataFolder) {
  auto holder = PersistentData<Counters>::Create(app + "/trk/sessionTracker");
  holder->Load();
  holder->data().sessionCount = 3;
  holder->Write();
  auto rows = Rows(SqlitePersistentDataStore::DBPath());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Key, "trk/sessionTracker");
  EXPECT_EQ(rows[0].Value, "{\"sessionCount\":3,\"totalPlaytimeSeconds\":0}");
  EXPECT_EQ(SqlitePersistentDataStore::DBPath(), app + "/trk_pd.db");

  // This path shares only its last two components with the first one, and these make up the whole
  // key.
  auto moved = PersistentData<Counters>::Create("/elsewhere/files/trk/sessionTracker");
  moved->Load();
  EXPECT_EQ(moved->data().sessionCount, 3);
}

TEST_F(StoreTest, KeysMatchExactlySoNeighboursWithWildcardCharactersStayApart) {
  // In an unescaped LIKE lookup the underscore in the first key would also match the second, and
  // without a slash in front the pattern would match the third.
  auto a = PersistentData<Counters>::Create(app + "/core-once/host_a");
  auto b = PersistentData<Counters>::Create(app + "/core-once/hostXa");
  auto c = PersistentData<Counters>::Create(app + "/xcore-once/host_a");
  a->data().sessionCount = 1;
  b->data().sessionCount = 2;
  c->data().sessionCount = 3;
  a->Write();
  b->Write();
  c->Write();
  auto again = PersistentData<Counters>::Create(app + "/core-once/host_a");
  again->Load();
  EXPECT_EQ(again->data().sessionCount, 1);
  EXPECT_EQ(Rows(SqlitePersistentDataStore::DBPath()).size(), 3u);
}

TEST_F(StoreTest, ARowAnOlderVersionKeptUnderALongerKeyIsFoundOnceAndSuperseded) {
  // Opens the store first so that the table exists when the second connection inserts into it.
  SqlitePersistentDataStore::InitializeDB();
  {
    SQLite::Database db(SqlitePersistentDataStore::DBPath(), SQLite::OPEN_READWRITE);
    db.exec("INSERT INTO PersistentData VALUES ('data/files/trk/roundTracker', '{\"sessionCount\":9}')");
  }
  auto holder = PersistentData<Counters>::Create(app + "/trk/roundTracker");
  holder->Load();
  EXPECT_EQ(holder->data().sessionCount, 9);
  holder->data().sessionCount = 10;
  holder->Write();
  // The table now holds the long key with 9 and the short key with 10; the exact match is tried
  // first, so 10 is read.
  auto again = PersistentData<Counters>::Create(app + "/trk/roundTracker");
  again->Load();
  EXPECT_EQ(again->data().sessionCount, 10);
}

TEST_F(StoreTest, AnOldRecordFileIsCopiedIntoTheTableOnceAndNotReadAgain) {
  const std::string path = app + "/trk/sessionTracker";
  engine::CreateDirectory(app + "/trk");
  engine::WriteAllText(path, "{\"sessionCount\":7,\"totalPlaytimeSeconds\":70}");
  // Create itself copies the file into the table, so the Load that follows already reads the 7
  // from there.
  auto first = PersistentData<Counters>::Create(path);
  first->Load();
  EXPECT_EQ(first->data().sessionCount, 7);
  EXPECT_TRUE(engine::FileExists(path));  // the file stays where it was
  // The changed file would give 1 if it were read again; the row already present keeps it from
  // being looked at.
  engine::WriteAllText(path, "{\"sessionCount\":1}");
  auto second = PersistentData<Counters>::Create(path);
  second->Load();
  EXPECT_EQ(second->data().sessionCount, 7);
}

TEST_F(StoreTest, EmptyOrUnreadableValuesLeaveTheRecordAtItsDefaults) {
  ServiceLogRecorder log;
  // These keys are already in cut form and equal what the two paths below are cut to.
  SqlitePersistentDataStore::Set("trk/empty", "");
  SqlitePersistentDataStore::Set("trk/broken", "{not json");
  auto empty = PersistentData<Counters>::Create(app + "/trk/empty");
  auto broken = PersistentData<Counters>::Create(app + "/trk/broken");
  empty->Load();
  broken->Load();
  EXPECT_EQ(empty->data().sessionCount, 0);
  EXPECT_EQ(broken->data().sessionCount, 0);
  auto warnings = log.Lines(Utilities::SeverityId::Warning);
  // Only the broken value warns: an empty one is skipped before parsing, which is also why no
  // ".unreadable" row exists for it at the end.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("Failed to load persistent data path " + app + "/trk/broken ", 0), 0u) << warnings[0];

  // The unreadable text outlives the fresh record that replaces it.
  broken->data().sessionCount = 1;
  broken->Write();
  EXPECT_EQ(SqlitePersistentDataStore::Get("trk/broken").value_or(PersistentDataValue{}).Value,
            "{\"sessionCount\":1,\"totalPlaytimeSeconds\":0}");
  EXPECT_EQ(SqlitePersistentDataStore::Get("trk/broken.unreadable").value_or(PersistentDataValue{}).Value, "{not json");
  EXPECT_FALSE(SqlitePersistentDataStore::HasValue("trk/empty.unreadable"));
}

TEST_F(StoreTest, ADatabaseInThePersistentFolderIsMovedWithItsRowsAndDeleted) {
  const std::string old = engine::DataFolders::PersistentDataPath() + "/trk_pd.db";
  {
    // The inner scope closes the old database before the migration opens it.
    SqlitePersistentDataDB db(old);
    db.Set("trk/sessionTracker", "{\"sessionCount\":4}");
    db.Set("core-once/h", "{}");
  }
  ServiceLogRecorder log;
  // Create looks for the record's row, which is the store's first access and so sets off the
  // migration.
  auto holder = PersistentData<Counters>::Create(app + "/trk/sessionTracker");
  holder->Load();
  EXPECT_EQ(holder->data().sessionCount, 4);
  EXPECT_FALSE(engine::FileExists(old));
  // Both rows have moved, although only one record was asked for.
  EXPECT_EQ(Rows(app + "/trk_pd.db").size(), 2u);
  auto warnings = log.Lines(Utilities::SeverityId::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Old db still exists at " + old + " - explicitly deleting");
  EXPECT_EQ(warnings[1], "Migrated DB from " + old + " to " + app + "/trk_pd.db");
}

TEST_F(StoreTest, ADamagedDatabaseIsSetAsideAndStartsEmpty) {
  engine::CreateDirectory(app);
  // Filler that is no SQLite file, so opening it as a database fails and the file is set aside.
  engine::WriteAllText(app + "/trk_pd.db", std::string(2048, '#'));
  auto holder = PersistentData<Counters>::Create(app + "/trk/sessionTracker");
  holder->Load();
  holder->data().sessionCount = 1;
  holder->Write();
  EXPECT_TRUE(engine::FileExists(app + "/trk_pd.db.damaged"));
  EXPECT_EQ(Rows(app + "/trk_pd.db").size(), 1u);
}

// Covers a long path, whose leading slash adds an empty first part that is cut away, and keys of
// two parts and one part, which stay whole.
TEST(TruncateFilePathKey, KeepsTheLastTwoComponents) {
  EXPECT_EQ(SqlitePersistentDataDB::TruncateFilePathKey("/data/files/trk/sessionTracker"), "trk/sessionTracker");
  EXPECT_EQ(SqlitePersistentDataDB::TruncateFilePathKey("trk/sessionTracker"), "trk/sessionTracker");
  EXPECT_EQ(SqlitePersistentDataDB::TruncateFilePathKey("alone"), "alone");
}

}  // namespace
