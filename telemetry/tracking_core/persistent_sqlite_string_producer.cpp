/*
 * Keeps strings in a SQLite table as a queue, oldest first, whose rows are either free (IsConsumed
 * 0) or claimed (1). Consume claims the first free row under a fresh token and hands its text to
 * the consumer; the answer then deletes the row or frees it for another attempt. Map runs a series
 * of such attempts. Prepared statements are kept for reuse, and freeRows_ follows the producer's
 * own changes so that counting rarely needs a query.
 */
#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "telemetry/tracking_core/guarded_routine.h"
#include "telemetry/tracking_core/guid_text.h"

namespace Zintu::Services::TrackingCore {

namespace {
std::string Schema(std::int64_t maxDataSize) {
  return "CREATE TABLE IF NOT EXISTS PersistedData (Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Data VARCHAR(" +
         std::to_string(maxDataSize) + "), ModificationToken VARCHAR(32), IsConsumed INTEGER)";
}

// Reads by position, so the SELECT lists of firstFree and byId must keep the order Id, Data,
// ModificationToken, IsConsumed.
PersistedData ReadRow(SQLite::Statement& query) {
  PersistedData row;
  row.Id = query.getColumn(0).getInt();
  row.Data = query.getColumn(1).getString();
  row.ModificationToken = query.getColumn(2).getString();
  row.IsConsumed = query.getColumn(3).getInt() != 0;
  return row;
}

// The routine of one delivery attempt: hands the item to the consumer and settles the row
// by the answer; an exception from the consumer frees the row and goes no further.
engine::Coroutine ConsumeRow(IConsumer& consumer, std::string data, std::int32_t id, std::shared_ptr<bool> alive,
                             std::function<void(std::int32_t, bool)> settle) {
  auto result = std::make_shared<engine::Value>();
  bool failed = false;
  engine::RoutinePtr attempt;
  try {
    attempt = consumer.Consume(data);
  } catch (...) {
    // A consumer that fails before its routine exists frees the row too: a claimed row
    // would be served again only after the next opening.
    failed = true;
  }
  if (attempt)
    co_yield std::shared_ptr<engine::Routine>(
        Guarded(std::move(attempt), [&failed](std::exception_ptr) { failed = true; }, result).Share());
  // settle uses the producer, which may have been destroyed while the delivery ran. The row then
  // stays claimed until the next opening releases it.
  if (!*alive) co_return;
  const bool* delivered = result->As<bool>();
  // Only a yielded true without an exception deletes the row; a missing or differently typed
  // answer frees it.
  settle(id, !failed && delivered && *delivered);
}
}  // namespace

// Bound to one open connection, so it must be destroyed before that connection closes.
struct PersistentSqliteStringProducer::Statements {
  explicit Statements(SQLite::Database& db)
      : insert(db, "INSERT INTO PersistedData (Data, ModificationToken, IsConsumed) VALUES (?, ?, 0)"),
        firstFree(db,
                  "SELECT Id, Data, ModificationToken, IsConsumed FROM PersistedData WHERE IsConsumed = 0 "
                  "ORDER BY Id ASC LIMIT 1"),
        byId(db, "SELECT Id, Data, ModificationToken, IsConsumed FROM PersistedData WHERE Id = ?"),
        remove(db, "DELETE FROM PersistedData WHERE Id = ?"),
        free(db, "UPDATE PersistedData SET IsConsumed = 0 WHERE Id = ?"),
        claim(db, "UPDATE PersistedData SET IsConsumed = 1, ModificationToken = ? WHERE Id = ? AND IsConsumed = 0"),
        count(db, "SELECT COUNT(Id) AS IdCount FROM PersistedData WHERE IsConsumed = 0"),
        dataVersion(db, "PRAGMA data_version") {}
  SQLite::Statement insert, firstFree, byId, remove, free, claim, count, dataVersion;
};

namespace {
// Ready for the next use, even when the last one threw half-way.
SQLite::Statement& Fresh(SQLite::Statement& statement) {
  statement.reset();
  statement.clearBindings();
  return statement;
}
}  // namespace

PersistentSqliteStringProducer::~PersistentSqliteStringProducer() {
  *alive_ = false;
  sql_.reset();
}

PersistentSqliteStringProducer::Statements& PersistentSqliteStringProducer::Sql() {
  // Called even when the statements exist, so that a closed database throws here first.
  SQLite::Database& db = Db();
  if (!sql_) sql_ = std::make_unique<Statements>(db);
  return *sql_;
}

std::int32_t PersistentSqliteStringProducer::CountFreeRows() {
  Statements& sql = Sql();
  SQLite::Statement& version = Fresh(sql.dataVersion);
  const std::int64_t now = version.executeStep() ? version.getColumn(0).getInt64() : -1;
  version.reset();
  if (freeRows_ < 0 || now != dataVersion_ || now < 0) {
    SQLite::Statement& count = Fresh(sql.count);
    PersistedDataIdCount row;
    if (count.executeStep()) row.IdCount = count.getColumn(0).getInt();
    count.reset();
    freeRows_ = row.IdCount;
    // This version was read before the count, so a foreign commit between the two causes another
    // recount next time instead of being missed.
    dataVersion_ = now;
  }
  return freeRows_;
}

void PersistentSqliteStringProducer::AdjustFreeRows(int change) {
  // An unknown count stays unknown, since a change cannot be applied to it; the next CountFreeRows
  // queries instead.
  if (freeRows_ >= 0) freeRows_ = std::max(0, freeRows_ + change);
}

PersistentSqliteStringProducer::PersistentSqliteStringProducer(const std::string& path, std::int64_t maxDataSize)
    : path_(path) {
  _availableCount.Clear();
  _db = engine::SqliteDatabase::Open(path, Schema(maxDataSize));
  // Claims left by a run that ended mid-delivery are released.
  _db->Db().exec("UPDATE PersistedData SET IsConsumed = 0 WHERE IsConsumed <> 0");
  // Runs after the release above, so rows left claimed are counted as free again.
  CountFreeRows();
}

SQLite::Database& PersistentSqliteStringProducer::Db() {
  if (!_db || !_db->IsOpen()) throw engine::InvalidOperationException("The queue database is closed");
  return _db->Db();
}

engine::RoutinePtr PersistentSqliteStringProducer::Produce(const std::string& input) {
  _availableCount.Clear();
  SQLite::Statement& insert = Fresh(Sql().insert);
  // Binds without a copy, so input must stay alive until exec has run; it does, as the caller's
  // string outlives this call.
  insert.bindNoCopy(1, input);
  insert.bind(2, NewGuidText());
  insert.exec();
  insert.reset();
  AdjustFreeRows(1);
  return nullptr;  // already done
}

std::optional<PersistedData> PersistentSqliteStringProducer::FirstFree() {
  SQLite::Statement& query = Fresh(Sql().firstFree);
  std::optional<PersistedData> row;
  if (query.executeStep()) row = ReadRow(query);
  query.reset();
  return row;
}

std::optional<PersistedData> PersistentSqliteStringProducer::ById(std::int32_t id) {
  SQLite::Statement& query = Fresh(Sql().byId);
  query.bind(1, id);
  std::optional<PersistedData> row;
  if (query.executeStep()) row = ReadRow(query);
  query.reset();
  return row;
}

void PersistentSqliteStringProducer::Delete(std::int32_t id) {
  // A claimed row leaves: the free count stays.
  SQLite::Statement& remove = Fresh(Sql().remove);
  remove.bind(1, id);
  remove.exec();
  remove.reset();
}

void PersistentSqliteStringProducer::Free(std::int32_t id) {
  SQLite::Statement& update = Fresh(Sql().free);
  update.bind(1, id);
  // 1 for a row that was there, 0 when it has gone, so the free count rises only for a real row.
  const int changed = update.exec();
  update.reset();
  AdjustFreeRows(changed);
}

// Returns null when no row is free, otherwise the routine of one attempt. The row is claimed
// before this returns, not when the routine first runs.
engine::RoutinePtr PersistentSqliteStringProducer::Consume(IConsumer& consumer) {
  while (true) {
    _availableCount.Clear();
    std::optional<PersistedData> row = FirstFree();
    if (!row) return nullptr;
    std::string token = NewGuidText();
    SQLite::Statement& claim = Fresh(Sql().claim);
    claim.bind(1, token);
    claim.bind(2, row->Id);
    const int changed = claim.exec();
    claim.reset();
    AdjustFreeRows(-changed);
    std::optional<PersistedData> claimed = ById(row->Id);
    // If two connections both pick row 7, the first update stores its token; the second changes 0
    // rows, reads back a foreign token and loops on to the next free row.
    if (!claimed || claimed->ModificationToken != token) continue;  // another party won it
    auto settle = [this](std::int32_t id, bool delivered) {
      if (delivered)
        Delete(id);
      else
        Free(id);
    };
    return ConsumeRow(consumer, std::move(claimed->Data), claimed->Id, alive_, settle).Share();
  }
}

// The number of attempts is fixed at the call, so rows added during the pass wait for a later one.
// Attempts are not distinct rows: a freed row keeps its low Id and is picked first again. The
// consumer is held by reference and must outlive the routine.
engine::RoutinePtr PersistentSqliteStringProducer::Map(IConsumer& consumer) {
  const std::int32_t steps = AvailableCount();
  return [](PersistentSqliteStringProducer* self, IConsumer& consumer, std::int32_t steps,
            std::shared_ptr<bool> alive) -> engine::Coroutine {
    // alive is tested before self is touched in each round, because the producer may be destroyed
    // while a step is suspended.
    for (std::int32_t i = 0; i < steps && *alive; ++i) {
      engine::RoutinePtr step = self->Consume(consumer);
      if (step) co_yield step;
    }
  }(this, consumer, steps, alive_)
                                         .Share();
}

std::int32_t PersistentSqliteStringProducer::AvailableCount() {
  if (!_availableCount.CountAvailable()) _availableCount.Set(CountFreeRows());
  return _availableCount.Count();
}

void PersistentSqliteStringProducer::Close() {
  // The statements go first, since SQLite does not fully close a connection that still has
  // prepared statements. Later calls that need the database throw from Db().
  sql_.reset();
  if (_db) _db->Close();
}

}  // namespace Zintu::Services::TrackingCore
