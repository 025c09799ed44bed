/*
 * Keeps a queue in a database table and in a list that is loaded once at opening. Enqueue and
 * Dequeue change the table first and the list second, so an SQL error leaves the list as it was.
 * Peek and Count read just the list.
 */
#include "platform_client/request_cache/sqlite_string_queue.h"

#include <SQLiteCpp/Statement.h>

#include "engine/runtime/exceptions.h"

SqliteStringQueue::SqliteStringQueue(const std::string& databasePath, std::int32_t maxDataSize) {
  OpenAndInitializeDatabase(databasePath, maxDataSize);
}

void SqliteStringQueue::OpenAndInitializeDatabase(const std::string& databasePath, std::int32_t maxDataSize) {
  const std::string schema =
      "CREATE TABLE IF NOT EXISTS PersistedQueue (Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Data varchar(" +
      std::to_string(maxDataSize) + "))";
  db = engine::SqliteDatabase::Open(databasePath, schema);
  // Ids grow with each insert, so this order restores the order of enqueueing.
  SQLite::Statement query(db->Db(), "SELECT * FROM PersistedQueue ORDER BY Id ASC");
  while (query.executeStep()) {
    PersistedQueueEntry entry;
    entry.Id = query.getColumn("Id").getInt();
    entry.Data = query.getColumn("Data").getString();
    _queue.push_back(std::move(entry));
  }
}

SQLite::Database& SqliteStringQueue::Db() {
  if (!db || !db->IsOpen()) throw engine::InvalidOperationException("The queue database is closed");
  return db->Db();
}

void SqliteStringQueue::Enqueue(const std::string& text) {
  SQLite::Statement insert(Db(), "INSERT INTO PersistedQueue (Data) VALUES (?)");
  insert.bindNoCopy(1, text);
  insert.exec();
  // Id is the table's INTEGER PRIMARY KEY and therefore its rowid; Dequeue needs it to delete this
  // very row.
  _queue.push_back({static_cast<std::int32_t>(Db().getLastInsertRowid()), text});
}

const std::string& SqliteStringQueue::Peek() const {
  if (_queue.empty()) throw engine::InvalidOperationException("Queue empty.");
  return _queue.front().Data;
}

std::string SqliteStringQueue::Dequeue() {
  if (_queue.empty()) throw engine::InvalidOperationException("Queue empty.");
  // Deleting by Id takes one row even when several hold the same text.
  SQLite::Statement remove(Db(), "DELETE FROM PersistedQueue WHERE Id = ? ");
  remove.bind(1, _queue.front().Id);
  remove.exec();
  // Moved out before pop_front destroys the entry.
  std::string text = std::move(_queue.front().Data);
  _queue.pop_front();
  return text;
}

void SqliteStringQueue::Close() {
  if (db) db->Close();
}
