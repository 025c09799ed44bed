/*
 * Checks the storage rules on both strategies through one parameterised fixture, then what is
 * particular to SQLite: eviction, character counts, damaged and locked files. The string queue is
 * tested for order across reopenings and for refusing reads when empty. Tests that depend on
 * LastUsed hold the engine clock at chosen seconds, so that the eviction order is fixed and no
 * test has to wait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/request_cache/in_memory_storage_strategy.h"
#include "platform_client/request_cache/request_cache.h"
#include "platform_client/request_cache/sqlite_storage_strategy.h"
#include "platform_client/request_cache/sqlite_string_queue.h"

namespace {

// The engine clock held at a second; it needs a world.
class ClockAt {
 public:
  explicit ClockAt(long long seconds) { Set(seconds); }
  // Gives the system clock back, so the held second does not leak into later tests.
  ~ClockAt() { engine::Clock::UseSystemClock(); }
  // As a member it exists before the constructor body sets the clock, and it outlives the
  // destructor body that resets it.
  engine::TestWorld world;
  void Set(long long seconds) {
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(seconds)));
  }
};

VyxRequest RequestOf(HttpMethod method, std::string path, std::optional<std::string> body = std::nullopt) {
  VyxRequest request;
  request.Method = method;
  request.Path = std::move(path);
  request.Body = std::move(body);
  return request;
}

VyxResponse ResponseOf(int status, std::string body, std::optional<std::string> etag) {
  VyxResponse response(std::move(body), status);
  // Without an etag the header is left out altogether, which is not the same as an empty one.
  if (etag) response.Headers.Add("ETag", *etag);
  return response;
}

// Both strategies behind one fixture, so every rule is checked on both.
class StorageStrategies : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the strategy: true for SQLite, false for the map.
  StorageStrategies() {
    if (GetParam())
      storage = std::make_shared<SQLiteStorageStrategy>(root.Path() + "/cache.db");
    else
      storage = std::make_shared<InMemoryStorageStrategy>();
  }
  engine::TempDataRoot root;
  ClockAt clock{1700000000};
  // Declared last, so it is destroyed first, while the folder object and the clock still exist.
  std::shared_ptr<IStorageStrategy> storage;
};

TEST_P(StorageStrategies, StoreReplacesAndEtagChangesOnlyKnownPaths) {
  storage->Store("/a", "one", "e1");
  storage->Store("/a", "two", "e2");
  EXPECT_EQ(storage->GetValue("/a"), "two");
  EXPECT_EQ(storage->GetEtagForPath("/a"), "e2");

  // A new ETag must leave the content untouched.
  storage->SetEtagForPath("/a", "e3");
  EXPECT_EQ(storage->GetValue("/a"), "two");
  EXPECT_EQ(storage->GetEtagForPath("/a"), "e3");

  // Setting an ETag on an unknown path must not create an entry.
  storage->SetEtagForPath("/never", "e9");
  EXPECT_FALSE(storage->HasValue("/never"));
  EXPECT_EQ(storage->GetValue("/never"), std::nullopt);
  EXPECT_EQ(storage->GetEtagForPath("/never"), std::nullopt);

  storage->Store("/b", "x", std::nullopt);
  EXPECT_EQ(storage->GetEtagForPath("/b"), std::nullopt);
  storage->RemoveValue("/a");
  EXPECT_FALSE(storage->HasValue("/a"));
  storage->Clear();
  EXPECT_FALSE(storage->HasValue("/b"));
}

TEST_P(StorageStrategies, CacheKeepsOnlySuccessfulAnswersByMethod) {
  RequestCache cache(storage);
  // Neither 304 nor 404 lies within 200 to 299, so nothing may be stored.
  cache.Cache(RequestOf(HttpMethod::GET, "/g"), ResponseOf(304, "", "e"));
  cache.Cache(RequestOf(HttpMethod::GET, "/g"), ResponseOf(404, "missing", "e"));
  EXPECT_FALSE(storage->HasValue("/g"));

  // The GET carries a body of its own to show that the answer's body is the one kept.
  cache.Cache(RequestOf(HttpMethod::GET, "/g", "ignored"), ResponseOf(200, "answer", "eg"));
  cache.Cache(RequestOf(HttpMethod::PUT, "/p", "sent"), ResponseOf(201, "answer", "ep"));
  cache.Cache(RequestOf(HttpMethod::POST, "/o", "posted"), ResponseOf(200, "answer", std::nullopt));
  // A DELETE stores nothing even when it succeeds.
  cache.Cache(RequestOf(HttpMethod::DELETE, "/d"), ResponseOf(200, "answer", "ed"));
  EXPECT_EQ(cache.GetResource("/g"), "answer");
  EXPECT_EQ(cache.GetEtagForPath("/g"), "eg");
  EXPECT_EQ(cache.GetResource("/p"), "sent");
  EXPECT_EQ(cache.GetResource("/o"), "posted");
  EXPECT_FALSE(storage->HasValue("/d"));

  // The 304 that Cache refused above does renew the ETag here, and the content stays.
  cache.SetEtag(RequestOf(HttpMethod::GET, "/g"), ResponseOf(304, "", "eg2"));
  EXPECT_EQ(cache.GetEtagForPath("/g"), "eg2");
  EXPECT_EQ(cache.GetResource("/g"), "answer");
  cache.Remove("/g");
  EXPECT_EQ(cache.GetResource("/g"), std::nullopt);
}

// The lambda names each run, so a failure tells which strategy broke.
INSTANTIATE_TEST_SUITE_P(InMemoryAndSqlite, StorageStrategies, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "InMemory"; });

TEST(NullRequestCache, AnswersEmptyTextsAndKeepsNothing) {
  NullRequestCache cache;
  cache.Cache("/a", "body", "etag");
  // Comparing with an empty string fails for nullopt, so this pins down that a value is returned.
  EXPECT_EQ(cache.GetResource("/a"), std::string());
  EXPECT_EQ(cache.GetEtagForPath("/a"), std::string());
}

TEST(SQLiteStorageStrategy, EvictsLeastRecentlyUsedAboveTheCap) {
  engine::TempDataRoot root;
  ClockAt clock(1000);
  SQLiteStorageStrategy storage(root.Path() + "/cache.db");
  storage.Store("/twelve", std::string(12'000'000, 'a'), "e12");
  clock.Set(1001);
  // The total reaches 21,000,000, above the cap of 20,000,000, so /twelve from second 1000 is
  // evicted and 9,000,000 remain. The next store brings it to 10,000,000.
  storage.Store("/nine", std::string(9'000'000, 'b'), "e9");
  clock.Set(1002);
  storage.Store("/one", std::string(1'000'000, 'c'), "e1");
  EXPECT_FALSE(storage.HasValue("/twelve"));
  EXPECT_TRUE(storage.HasValue("/nine"));
  EXPECT_TRUE(storage.HasValue("/one"));
  EXPECT_EQ(storage.GetStats().TotalSize, 10'000'000);
}

TEST(SQLiteStorageStrategy, ReadingAnEntryMovesItsLastUse) {
  engine::TempDataRoot root;
  ClockAt clock(1000);
  SQLiteStorageStrategy storage(root.Path() + "/cache.db");
  storage.Store("/old", std::string(9'000'000, 'a'), std::nullopt);
  clock.Set(1001);
  storage.Store("/newer", std::string(9'000'000, 'b'), std::nullopt);
  clock.Set(1002);
  EXPECT_TRUE(storage.GetValue("/old"));  // now the most recently used
  // RequestForPath reads the row without renewing it, so the check does not disturb the order.
  EXPECT_EQ(storage.RequestForPath("/old")->LastUsed, 1002);
  clock.Set(1003);
  // 9 + 9 + 3 million is 21 million. /old was read at 1002, so /newer from 1001 is now the oldest
  // and goes, leaving 12 million.
  storage.Store("/third", std::string(3'000'000, 'c'), std::nullopt);
  EXPECT_TRUE(storage.HasValue("/old"));
  EXPECT_FALSE(storage.HasValue("/newer"));
}

TEST(SQLiteStorageStrategy, ContentLongerThanTheCapEvictsEverythingAndItself) {
  engine::TempDataRoot root;
  ClockAt clock(1000);
  SQLiteStorageStrategy storage(root.Path() + "/cache.db");
  storage.Store("/small", "small", std::nullopt);
  // Both rows carry second 1000, so the lower rowid goes first. The total falls from 20,000,006 to
  // 20,000,001, still one above the cap, and /huge is evicted as well.
  storage.Store("/huge", std::string(20'000'001, 'h'), std::nullopt);
  EXPECT_FALSE(storage.HasValue("/small"));
  EXPECT_FALSE(storage.HasValue("/huge"));
  EXPECT_EQ(storage.GetStats().TotalSize, 0);
}

TEST(SQLiteStorageStrategy, LengthsCountCharactersAndPathsAreBoundNotSpliced) {
  engine::TempDataRoot root;
  SQLiteStorageStrategy storage(root.Path() + "/cache.db");
  storage.Store("/x' OR '1'='1", "\xc3\xa9t\xc3\xa9", std::nullopt);  // "été": 3 characters, 5 bytes
  EXPECT_EQ(storage.GetStats().TotalSize, 3);
  EXPECT_FALSE(storage.HasValue("/y"));
  // Spliced into the SQL, this text would make the condition true for every row and empty the
  // table; bound, it is just a path that matches nothing.
  storage.RemoveValue("' OR '1'='1");
  EXPECT_EQ(storage.GetValue("/x' OR '1'='1"), "\xc3\xa9t\xc3\xa9");
}

TEST(SQLiteStorageStrategy, NameJoinsThePersistentDataFolder) {
  Loom3D::ResetForTests();
  // With no persistent folder known yet, the name comes back unchanged.
  EXPECT_EQ(SQLiteStorageStrategy::DBPath("qpxcache.3.db"), "qpxcache.3.db");
  engine::TempDataRoot root;
  Loom3D::Init();
  EXPECT_EQ(SQLiteStorageStrategy::DBPath("qpxcache.3.db"), Loom3D::Paths::PersistentDataPath() + "/qpxcache.3.db");
  Loom3D::ResetForTests();
}

TEST(SQLiteStorageStrategy, GarbageDatabaseIsRecreatedEmpty) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/cache.db";
  // These bytes lack the header that SQLite expects at the start of a database file.
  std::ofstream(path, std::ios::binary) << std::string(2048, '\x01');
  // Side files left by the damaged database must not stop the fresh one from working.
  std::ofstream(path + "-wal", std::ios::binary) << "leftover";
  std::ofstream(path + "-shm", std::ios::binary) << "leftover";
  SQLiteStorageStrategy storage(path);
  EXPECT_TRUE(storage.Recreated());
  EXPECT_FALSE(storage.HasValue("/a"));
  storage.Store("/a", "fresh", "e");
  EXPECT_EQ(storage.GetValue("/a"), "fresh");
  // The damaged file is kept under a new name, not deleted.
  EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
}

TEST(SQLiteStorageStrategy, LockedDatabaseIsLeftUntouched) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/cache.db";
  SQLite::Database holder(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  holder.exec(SQLiteStorageStrategy::CreateTableSql);
  holder.exec("INSERT INTO Requests VALUES ('kept', NULL, '/k', 1)");
  // Holds the file against other connections, so the strategy's opening fails because of a lock
  // and not because of damage.
  holder.exec("BEGIN EXCLUSIVE");
  EXPECT_THROW(SQLiteStorageStrategy storage(path), SQLite::Exception);
  holder.exec("COMMIT");
  // A locked file must not be mistaken for a damaged one: it is not set aside, and its row is
  // still there.
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  EXPECT_EQ(holder.execAndGet("SELECT Resource FROM Requests WHERE Path = '/k'").getString(), "kept");
}

TEST(SqliteStringQueue, KeepsOrderAcrossReopens) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/queue.db";
  {
    // The inner scope destroys the queue, so the next one has to load its entries from the file.
    SqliteStringQueue queue(path, 256);
    queue.Enqueue("A");
    queue.Enqueue("B");
  }
  {
    SqliteStringQueue queue(path, 256);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Peek(), "A");
    // Also deletes the row, which is why the third opening finds B alone.
    EXPECT_EQ(queue.Dequeue(), "A");
  }
  SqliteStringQueue queue(path, 256);
  ASSERT_EQ(queue.Count(), 1);
  EXPECT_EQ(queue.Dequeue(), "B");
  EXPECT_EQ(queue.Count(), 0);
}

TEST(SqliteStringQueue, EmptyQueueRefusesPeekAndDequeue) {
  engine::TempDataRoot root;
  SqliteStringQueue queue(root.Path() + "/queue.db", 16);
  EXPECT_THROW(queue.Peek(), engine::InvalidOperationException);
  EXPECT_THROW(queue.Dequeue(), engine::InvalidOperationException);
  // Filling and emptying the queue shows that the refusal returns after use, not just on a new
  // queue.
  queue.Enqueue("only");
  queue.Dequeue();
  EXPECT_THROW(queue.Dequeue(), engine::InvalidOperationException);
}

}  // namespace
