#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"

#include <SQLiteCpp/Statement.h>

#include "engine/runtime/exceptions.h"
#include "telemetry/tracking_core/guarded_routine.h"
#include "telemetry/tracking_core/guid_text.h"

namespace Zintu::Services::TrackingCore {

namespace {
std::string Schema(std::int64_t maxDataSize) {
  return "CREATE TABLE IF NOT EXISTS PersistedData (Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Data VARCHAR(" +
         std::to_string(maxDataSize) + "), ModificationToken VARCHAR(32), IsConsumed INTEGER)";
}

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
  if (!*alive) co_return;
  const bool* delivered = result->As<bool>();
  settle(id, !failed && delivered && *delivered);
}
}  // namespace

PersistentSqliteStringProducer::PersistentSqliteStringProducer(const std::string& path, std::int64_t maxDataSize)
    : path_(path) {
  _availableCount.Clear();
  _db = engine::SqliteDatabase::Open(path, Schema(maxDataSize));
  // Claims left by a run that ended mid-delivery are released.
  _db->Db().exec("UPDATE PersistedData SET IsConsumed = 0 WHERE IsConsumed <> 0");
}

SQLite::Database& PersistentSqliteStringProducer::Db() {
  if (!_db || !_db->IsOpen()) throw engine::InvalidOperationException("The queue database is closed");
  return _db->Db();
}

engine::RoutinePtr PersistentSqliteStringProducer::Produce(const std::string& input) {
  _availableCount.Clear();
  SQLite::Statement insert(Db(), "INSERT INTO PersistedData (Data, ModificationToken, IsConsumed) VALUES (?, ?, 0)");
  insert.bindNoCopy(1, input);
  insert.bind(2, NewGuidText());
  insert.exec();
  return nullptr;  // already done
}

std::optional<PersistedData> PersistentSqliteStringProducer::FirstFree() {
  SQLite::Statement query(Db(),
                          "SELECT Id, Data, ModificationToken, IsConsumed FROM PersistedData WHERE IsConsumed = 0 "
                          "ORDER BY Id ASC LIMIT 1");
  if (!query.executeStep()) return std::nullopt;
  return ReadRow(query);
}

std::optional<PersistedData> PersistentSqliteStringProducer::ById(std::int32_t id) {
  SQLite::Statement query(Db(), "SELECT Id, Data, ModificationToken, IsConsumed FROM PersistedData WHERE Id = ?");
  query.bind(1, id);
  if (!query.executeStep()) return std::nullopt;
  return ReadRow(query);
}

void PersistentSqliteStringProducer::Delete(std::int32_t id) {
  SQLite::Statement remove(Db(), "DELETE FROM PersistedData WHERE Id = ?");
  remove.bind(1, id);
  remove.exec();
}

void PersistentSqliteStringProducer::Free(std::int32_t id) {
  SQLite::Statement update(Db(), "UPDATE PersistedData SET IsConsumed = 0 WHERE Id = ?");
  update.bind(1, id);
  update.exec();
}

engine::RoutinePtr PersistentSqliteStringProducer::Consume(IConsumer& consumer) {
  while (true) {
    _availableCount.Clear();
    std::optional<PersistedData> row = FirstFree();
    if (!row) return nullptr;
    std::string token = NewGuidText();
    SQLite::Statement claim(Db(),
                            "UPDATE PersistedData SET IsConsumed = 1, ModificationToken = ? WHERE Id = ? AND "
                            "IsConsumed = 0");
    claim.bind(1, token);
    claim.bind(2, row->Id);
    claim.exec();
    std::optional<PersistedData> claimed = ById(row->Id);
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

engine::RoutinePtr PersistentSqliteStringProducer::Map(IConsumer& consumer) {
  const std::int32_t steps = AvailableCount();
  return [](PersistentSqliteStringProducer* self, IConsumer& consumer, std::int32_t steps,
            std::shared_ptr<bool> alive) -> engine::Coroutine {
    for (std::int32_t i = 0; i < steps && *alive; ++i) {
      engine::RoutinePtr step = self->Consume(consumer);
      if (step) co_yield step;
    }
  }(this, consumer, steps, alive_)
                                         .Share();
}

std::int32_t PersistentSqliteStringProducer::AvailableCount() {
  if (!_availableCount.CountAvailable()) {
    SQLite::Statement count(Db(), "SELECT COUNT(Id) AS IdCount FROM PersistedData WHERE IsConsumed = 0");
    PersistedDataIdCount row;
    if (count.executeStep()) row.IdCount = count.getColumn(0).getInt();
    _availableCount.Set(row.IdCount);
  }
  return _availableCount.Count();
}

void PersistentSqliteStringProducer::Close() {
  if (_db) _db->Close();
}

}  // namespace Zintu::Services::TrackingCore
