#pragma once
// Cache entries in the SQLite table "Requests", capped at 20,000,000 characters of
// content: above the cap the least recently used entries go first. Content is bound as
// text, so SQLite's LENGTH counts characters. A damaged database file is set aside and
// created afresh at open (engine/sqlite); later SQLite errors reach the caller. A store
// (remove, insert, evictions) is one transaction, so it costs one commit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sqlite/sqlite_database.h"
#include "platform_client/request_cache/i_storage_strategy.h"

// One row of "Requests".
struct RequestData {
  static constexpr const char* TableName = "Requests";
  std::optional<std::string> Resource;
  std::optional<std::string> Etag;
  std::string Path;  // primary key for updates and deletes
  std::int64_t LastUsed = 0;
};

struct Stats {
  std::int64_t TotalSize = 0;
};

class SQLiteStorageStrategy : public IStorageStrategy {
 public:
  static constexpr std::int64_t MAX_REQUESTCACHE_SIZE_BYTES = 20000000;
  static constexpr const char* CreateTableSql =
      "CREATE TABLE IF NOT EXISTS Requests (Resource BLOB, Etag TEXT, Path TEXT UNIQUE, LastUsed INTEGER)";
  // The eviction order's index: without it every eviction reads all stored content.
  static constexpr const char* CreateIndexSql = "CREATE INDEX IF NOT EXISTS RequestsLastUsed ON Requests (LastUsed)";

  explicit SQLiteStorageStrategy(const std::string& databaseName);

  void Store(const std::string& path, const std::optional<std::string>& data,
             const std::optional<std::string>& etag) override;
  bool HasValue(const std::string& path) override { return RequestForPath(path).has_value(); }
  void RemoveValue(const std::string& path) override;
  std::optional<std::string> GetValue(const std::string& path) override;
  void SetEtagForPath(const std::string& path, const std::optional<std::string>& etag) override;
  std::optional<std::string> GetEtagForPath(const std::string& path) override;
  void Clear() override;

  std::optional<RequestData> RequestForPath(const std::string& path);
  void TouchRequest(RequestData& row);
  void Close();
  Stats GetStats();
  // Deletes the least recently used row; the length of its content in characters.
  std::int64_t PurgeLeastUsedRequest();
  void EnforceLimit();

  // The name inside the persistent data folder, or the bare name before it is known.
  static std::string DBPath(const std::string& name);
  static std::int64_t UnixTimeNow();

  // Whether opening found a damaged file and started afresh.
  bool Recreated() const { return _db && _db->Recreated(); }

 private:
  SQLite::Database& Db();
  std::int64_t LengthOf(const std::string& path);

  std::unique_ptr<engine::SqliteDatabase> _db;
  // TotalSize kept beside the table (this connection is its only writer), so that a
  // store does not re-read every stored content to sum it.
  std::int64_t _totalSize = 0;
};
