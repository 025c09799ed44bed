#pragma once
// A first-in-first-out queue of texts kept in the SQLite table "PersistedQueue"; the
// in-memory list mirrors the table, in the same order. Offered by the service library;
// the game itself makes none.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/sqlite/sqlite_database.h"

struct PersistedQueueEntry {
  std::int32_t Id = 0;
  std::string Data;
};

class SqliteStringQueue {
 public:
  // A damaged database file is set aside and created afresh (engine/sqlite).
  SqliteStringQueue(const std::string& databasePath, std::int32_t maxDataSize);

  void Enqueue(const std::string& text);
  // Both raise InvalidOperationException on an empty queue.
  const std::string& Peek() const;
  std::string Dequeue();
  std::int32_t Count() const { return static_cast<std::int32_t>(_queue.size()); }
  void Close();

 private:
  void OpenAndInitializeDatabase(const std::string& databasePath, std::int32_t maxDataSize);
  SQLite::Database& Db();

  std::unique_ptr<engine::SqliteDatabase> db;
  std::deque<PersistedQueueEntry> _queue;
};
