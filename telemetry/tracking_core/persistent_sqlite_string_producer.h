#pragma once
// A first-in-first-out queue of texts in the table "PersistedData" of a SQLite file, so
// nothing is lost when the app is killed. A consumption claims the oldest free row under
// a fresh token and reads it back, so a row goes to one consumer even when several
// connections share the file; the outcome deletes it (delivered) or frees it again.
// Opening frees every claim a killed run left behind.
//
// Opening goes through engine::SqliteDatabase: a damaged file is set aside (with its
// "-wal" and "-shm") and the queue starts empty; any other open error reaches the caller
// and leaves the file alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sqlite/sqlite_database.h"
#include "telemetry/tracking_core/cached_counter.h"
#include "telemetry/tracking_core/persisted_data.h"
#include "telemetry/tracking_core/producer_strategy.h"

namespace Zintu::Services::TrackingCore {

class PersistentSqliteStringProducer final : public IProducerStrategy {
 public:
  // The folder must exist.
  PersistentSqliteStringProducer(const std::string& path, std::int64_t maxDataSize);

  engine::RoutinePtr Produce(const std::string& input) override;
  engine::RoutinePtr Consume(IConsumer& consumer) override;
  engine::RoutinePtr Map(IConsumer& consumer) override;
  std::int32_t AvailableCount() override;
  void Close() override;

  // Whether the open found a damaged file and started afresh.
  bool Recreated() const { return _db && _db->Recreated(); }
  const std::string& Path() const { return path_; }

 private:
  SQLite::Database& Db();
  // The statements, prepared on first use and kept until Close.
  struct Statements;
  Statements& Sql();
  // The exact free-row count: this connection's own count unless another connection
  // committed since it was last checked, then the table's.
  std::int32_t CountFreeRows();
  void AdjustFreeRows(int change);
  std::optional<PersistedData> FirstFree();
  std::optional<PersistedData> ById(std::int32_t id);
  void Delete(std::int32_t id);
  void Free(std::int32_t id);

  std::string path_;
  std::unique_ptr<engine::SqliteDatabase> _db;
  CachedCounter _availableCount;
  // The number of free rows, kept by this connection's inserts, claims and frees, and the
  // file's data version when it was last checked: another connection's commit since then
  // makes the next recount read the table.
  std::int32_t freeRows_ = -1;
  std::int64_t dataVersion_ = -1;
  std::unique_ptr<Statements> sql_;  // declared after _db: finalized before it closes
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~PersistentSqliteStringProducer() override;
};

}  // namespace Zintu::Services::TrackingCore
