#pragma once
// The one-time import of the previous client's data on the first start: takes over its
// device identifier and leaves the flags that steer the first server sync, the first-screen
// decision and the analytics start-up. Every failure ends inside the import, so that the
// launcher's other steps run; a failed run stores no done flag and is tried again next start.
#include <memory>
#include <optional>
#include <string>

#include "shell/migration/client_migration_impl.h"

class NativeClientMigration {
 public:
  static constexpr const char* PREF_PREFIX = "qmu_";
  static constexpr const char* DEVICE_ID = "qmu_device_id";
  static constexpr const char* MIGRATION_DONE = "qmu_migration_done";
  static constexpr const char* NEEDS_BE_SYNC = "qmu_needs_be_sync";
  static constexpr const char* PREVENT_APA_CALL = "qmu_prevent_apa_call";
  static constexpr const char* FOUND_MIGRATABLE_DATA = "qmu_found_migrateable_data";
  static constexpr const char* MAIN_PLAYER_DATA = "qmu_MainPlayerData";
  static constexpr const char* WEEKLY_DATA = "qmu_WeeklyCachedModel";

  explicit NativeClientMigration(std::unique_ptr<IClientMigrationImpl> impl) : _impl(std::move(impl)) {}

  // Runs the import with the Android source when it is needed.
  static void Migrate();
  // The same with another source (tests).
  static void Migrate(std::unique_ptr<IClientMigrationImpl> source);
  static bool NeedsMigration();
  static void DidSyncWithBE();
  static bool NeedsMigrateTracking();
  static void DidMigrateTracking();

  // One import run; throws what its source throws.
  void Run();

 private:
  // Stores the text unless it is empty or the key already holds a non-empty text.
  static void SetKey(const std::string& key, const std::string& text);

  std::unique_ptr<IClientMigrationImpl> _impl;
};
