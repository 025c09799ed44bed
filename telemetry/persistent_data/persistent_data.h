#pragma once
// Holders of the analytics client's small records: a typed record loaded from and written
// to storage as the JSON facade's text. This program keeps every record in the key-value
// table of "trk_pd.db" (SqlitePersistentData); a record that an older version kept as a
// JSON file of its own at the record's path is copied into the table once.
//
//   auto holder = PersistentData<SessionTrackerPersistentData>::Create(path);
//   holder->Load();
//   holder->data().sessionCount += 1;
//   holder->Write();
//
// Load and write failures are logged warnings; the record in memory keeps its values.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/utilities/log.h"
#include "platform_client/records/atomic_file.h"
#include "platform_client/storage/icloud_backup.h"
#include "telemetry/persistent_data/sqlite_persistent_data_store.h"

namespace Zintu::Services::Tracking {

template <class T>
class SqlitePersistentData;

template <class T>
class PersistentData {
 public:
  explicit PersistentData(std::string path) : _path(std::move(path)) {}
  virtual ~PersistentData() = default;
  virtual void Load() = 0;
  virtual void Write() = 0;

  T& data() { return _data; }
  const T& data() const { return _data; }
  const std::string& path() const { return _path; }

  // An SQL holder for the record, not yet loaded; an old record file at the path is
  // copied into the table first when the table has no row for it.
  static std::unique_ptr<SqlitePersistentData<T>> Create(const std::string& path);
  static void AtomicFileToSqlMigration(const std::string& path, SqlitePersistentData<T>& target);
  static void MigrateToSql(const std::string& path, SqlitePersistentData<T>& target);

 protected:
  T _data{};
  std::string _path;
};

template <class T>
class SqlitePersistentData final : public PersistentData<T> {
 public:
  using PersistentData<T>::PersistentData;

  void Load() override {
    std::optional<PersistentDataValue> row;
    try {
      row = SqlitePersistentDataStore::Get(this->_path);
      if (row && !row->Value.empty()) this->_data = JSON::Deserialize<T>(row->Value);
    } catch (...) {
      Utilities::Log::Warning("Failed to load persistent data path " + this->_path + " " +
                              engine::ExceptionMessage(std::current_exception()));
      // A value that did not read is kept aside before the next write replaces it.
      if (row && !row->Value.empty()) KeepUnreadable(row->Value);
    }
  }
  void Write() override {
    try {
      SqlitePersistentDataStore::Set(this->_path, JSON::Serialize(this->_data));
    } catch (...) {
      Utilities::Log::Warning("Failed to save persistent data path='" + this->_path +
                              "' exception: " + engine::ExceptionMessage(std::current_exception()));
    }
  }
  void setData(T value) { this->_data = std::move(value); }
  static std::string UnreadableKey(const std::string& path) { return path + ".unreadable"; }
  bool HasValue(const std::string& key) { return SqlitePersistentDataStore::HasValue(key); }

 private:
  void KeepUnreadable(const std::string& text) {
    try {
      SqlitePersistentDataStore::Set(UnreadableKey(this->_path), text);
      Utilities::Log::Info("The unreadable persistent data of " + this->_path + " is kept under " +
                           UnreadableKey(this->_path));
    } catch (...) {
      // Nothing more to keep it with: the load warning stands.
    }
  }
};

template <class T>
class AtomicFilePersistentData final : public PersistentData<T> {
 public:
  using PersistentData<T>::PersistentData;

  void Load() override {
    try {
      if (!AtomicFile::ExistsAndRecoverFromAtomicWrite(this->_path)) return;
      std::string text = engine::ReadAllText(this->_path);
      if (!text.empty()) this->_data = JSON::Deserialize<T>(text);
    } catch (...) {
      Utilities::Log::Warning("Failed to load persistent data path " + this->_path + " " +
                              engine::ExceptionMessage(std::current_exception()));
    }
  }
  void Write() override {
    try {
      AtomicFile::WriteAllTextAtomic(this->_path, JSON::Serialize(this->_data));
      IcloudBackup::Exclude(this->_path);
    } catch (...) {
      Utilities::Log::Warning("Failed to save persistent data path " + this->_path + " " +
                              engine::ExceptionMessage(std::current_exception()));
    }
  }
};

// The browser build's holder: nothing is stored.
template <class T>
class WebGLPersistentData final : public PersistentData<T> {
 public:
  WebGLPersistentData() : PersistentData<T>(std::string()) {}
  void Load() override {}
  void Write() override {}
};

template <class T>
std::unique_ptr<SqlitePersistentData<T>> PersistentData<T>::Create(const std::string& path) {
  auto holder = std::make_unique<SqlitePersistentData<T>>(path);
  AtomicFileToSqlMigration(path, *holder);
  return holder;
}

template <class T>
void PersistentData<T>::AtomicFileToSqlMigration(const std::string& path, SqlitePersistentData<T>& target) {
  try {
    if (!target.HasValue(path) && engine::FileExists(path)) MigrateToSql(path, target);
  } catch (...) {
    Utilities::Log::Warning("Failed to load persistent data path " + path + " " +
                            engine::ExceptionMessage(std::current_exception()));
  }
}

template <class T>
void PersistentData<T>::MigrateToSql(const std::string& path, SqlitePersistentData<T>& target) {
  AtomicFilePersistentData<T> file(path);
  file.Load();
  target.setData(file.data());
  target.Write();
}

}  // namespace Zintu::Services::Tracking
