/*
 * Keeps cache entries as table rows and holds their total content length in memory beside them. A
 * store replaces the path's row, adds its length to the total and evicts the oldest rows until the
 * total fits the cap, all in one transaction. Reading content or setting an ETag renews a row's
 * LastUsed, which decides the eviction order. Every change to the rows must also adjust the total,
 * or eviction starts too early or too late.
 */
#include "platform_client/request_cache/sqlite_storage_strategy.h"

#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <SQLiteCpp/Transaction.h>

#include "engine/core/clock.h"
#include "engine/runtime/exceptions.h"
#include "foundation/threading/loom3d.h"

namespace {
// The text is bound without a copy, so value must outlive the statement's execution. An absent
// value is bound as SQL NULL, which TextOf turns back into nullopt.
void BindText(SQLite::Statement& statement, int index, const std::optional<std::string>& value) {
  if (value)
    statement.bindNoCopy(index, *value);
  else
    statement.bind(index);
}

std::optional<std::string> TextOf(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getString();
}
}  // namespace

SQLiteStorageStrategy::SQLiteStorageStrategy(const std::string& databaseName)
    : _db(engine::SqliteDatabase::Open(DBPath(databaseName), std::string(CreateTableSql) + ";" + CreateIndexSql)) {
  // Rows from an earlier run count towards the cap, so the total starts from the table, not from
  // zero.
  _totalSize = GetStats().TotalSize;
}

std::int64_t SQLiteStorageStrategy::LengthOf(const std::string& path) {
  SQLite::Statement query(Db(), "SELECT LENGTH(Resource) FROM Requests WHERE Path = ?");
  query.bindNoCopy(1, path);
  // A missing path counts as 0, and so does a row whose Resource is NULL.
  if (!query.executeStep()) return 0;
  return query.getColumn(0).getInt64();
}

SQLite::Database& SQLiteStorageStrategy::Db() {
  if (!_db || !_db->IsOpen()) throw engine::InvalidOperationException("The request cache database is closed");
  return _db->Db();
}

std::string SQLiteStorageStrategy::DBPath(const std::string& name) {
  std::string folder = Loom3D::Paths::PersistentDataPath();
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();  // an absolute name stands for itself
}

std::int64_t SQLiteStorageStrategy::UnixTimeNow() { return engine::Clock::UnixSeconds(); }

void SQLiteStorageStrategy::Store(const std::string& path, const std::optional<std::string>& data,
                                  const std::optional<std::string>& etag) {
  try {
    // Declared inside the try block, so that its destructor has rolled back before the handler
    // counts the table again.
    SQLite::Transaction transaction(Db());
    // Path is UNIQUE, so the old row must go before the insert; this also takes its length off the
    // total.
    RemoveValue(path);
    SQLite::Statement insert(Db(), "INSERT INTO Requests (Resource, Etag, Path, LastUsed) VALUES (?, ?, ?, ?)");
    BindText(insert, 1, data);
    BindText(insert, 2, etag);
    insert.bindNoCopy(3, path);
    insert.bind(4, static_cast<std::int64_t>(UnixTimeNow()));
    insert.exec();
    // SQLite measures the stored text, so what is added here is in the same unit that RemoveValue
    // later subtracts.
    _totalSize += LengthOf(path);
    // Runs before the commit, so the new row and its evictions take effect together. The new row
    // itself can be evicted.
    EnforceLimit();
    transaction.commit();
  } catch (...) {
    // The transaction rolled back: the kept total counted removals that did not happen.
    try {
      // If this count fails as well, its error is swallowed so that the caller gets the first one.
      _totalSize = GetStats().TotalSize;
    } catch (...) {
    }
    throw;
  }
}

void SQLiteStorageStrategy::RemoveValue(const std::string& path) {
  // Must be read before the delete, as afterwards the row has no length to ask for.
  const std::int64_t length = LengthOf(path);
  SQLite::Statement remove(Db(), "DELETE FROM Requests WHERE Path = ?");
  remove.bindNoCopy(1, path);
  if (remove.exec() > 0) _totalSize -= length;
}

std::optional<RequestData> SQLiteStorageStrategy::RequestForPath(const std::string& path) {
  SQLite::Statement query(Db(), "SELECT * FROM Requests WHERE Path = ?");
  query.bindNoCopy(1, path);
  if (!query.executeStep()) return std::nullopt;
  RequestData row;
  row.Resource = TextOf(query.getColumn("Resource"));
  row.Etag = TextOf(query.getColumn("Etag"));
  row.Path = query.getColumn("Path").getString();
  row.LastUsed = query.getColumn("LastUsed").getInt64();
  return row;
}

std::optional<std::string> SQLiteStorageStrategy::GetValue(const std::string& path) {
  auto row = RequestForPath(path);
  if (!row) return std::nullopt;
  // Reading the content counts as a use; HasValue and GetEtagForPath leave LastUsed alone.
  TouchRequest(*row);
  return row->Resource;
}

void SQLiteStorageStrategy::TouchRequest(RequestData& row) {
  // Only LastUsed changes: rewriting the unchanged content would cost its whole length.
  row.LastUsed = UnixTimeNow();
  SQLite::Statement update(Db(), "UPDATE Requests SET LastUsed = ? WHERE Path = ?");
  update.bind(1, static_cast<std::int64_t>(row.LastUsed));
  update.bindNoCopy(2, row.Path);
  update.exec();
}

void SQLiteStorageStrategy::SetEtagForPath(const std::string& path, const std::optional<std::string>& etag) {
  SQLite::Statement update(Db(), "UPDATE Requests SET Etag = ?, LastUsed = ? WHERE Path = ?");
  BindText(update, 1, etag);
  // Setting an ETag counts as a use too, so a revalidated entry moves back in the eviction order.
  update.bind(2, static_cast<std::int64_t>(UnixTimeNow()));
  update.bindNoCopy(3, path);
  update.exec();
}

std::optional<std::string> SQLiteStorageStrategy::GetEtagForPath(const std::string& path) {
  SQLite::Statement query(Db(), "SELECT Etag FROM Requests WHERE Path = ?");
  query.bindNoCopy(1, path);
  if (!query.executeStep()) return std::nullopt;
  return TextOf(query.getColumn(0));
}

void SQLiteStorageStrategy::Clear() {
  Db().exec("DELETE FROM Requests");
  _totalSize = 0;
}

void SQLiteStorageStrategy::Close() {
  if (_db) _db->Close();
}

Stats SQLiteStorageStrategy::GetStats() {
  SQLite::Statement query(Db(), "SELECT SUM(LENGTH(Resource)) as TotalSize FROM Requests");
  Stats stats;
  if (query.executeStep()) stats.TotalSize = query.getColumn("TotalSize").getInt64();  // NULL reads as 0
  return stats;
}

// LastUsed has whole seconds, so ties are common; the lower rowid, the earlier insert, then goes
// first. Returns -1 for an empty table, which differs from the 0 of a row without content.
std::int64_t SQLiteStorageStrategy::PurgeLeastUsedRequest() {
  SQLite::Statement query(Db(), "SELECT Path, LENGTH(Resource) FROM Requests ORDER BY LastUsed ASC, rowid ASC LIMIT 1");
  if (!query.executeStep()) return -1;
  const std::string path = query.getColumn(0).getString();
  const std::int64_t length = query.getColumn(1).getInt64();
  // Ends the read before the same table is changed; path and length are already copied out.
  query.reset();
  RemoveValue(path);
  return length;
}

// With 12,000,000 and then 9,000,000 characters the total is 21,000,000: the older row goes and
// 9,000,000 remain. A total of exactly the cap evicts nothing.
void SQLiteStorageStrategy::EnforceLimit() {
  while (_totalSize > MAX_REQUESTCACHE_SIZE_BYTES) {
    if (PurgeLeastUsedRequest() < 0) break;  // nothing left to evict
  }
}
