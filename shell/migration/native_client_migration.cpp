/*
 * Copies the previous client's data into PlayerPrefs. Migrate asks NeedsMigration, then runs the
 * import and logs whatever it throws. Run stores the identifier first, then player and weekly
 * data, and sets the done flag last. Two of the flags it leaves are dropped later by DidSyncWithBE
 * and DidMigrateTracking, which save only when their flag was there.
 */
#include "shell/migration/native_client_migration.h"

#include <exception>

#include "engine/platform/player_prefs.h"
#include "engine/runtime/format.h"
#include "foundation/device/device_id.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/persistence/versioned_data.h"

namespace {
engine::PlayerPrefs& Prefs() { return engine::PlayerPrefs::Instance(); }

bool IsDeviceIdKey(const std::string& key) {
  return key == NativeClientMigration::DEVICE_ID || key == DeviceId::PreferenceKey;
}

// Device identifiers are never logged in the clear.
std::string Shown(const std::string& key, const std::string& text) {
  return IsDeviceIdKey(key) ? "<identifier of " + std::to_string(text.size()) + " characters>" : text;
}
}  // namespace

bool NativeClientMigration::NeedsMigration() {
  // A stored identifier is enough to skip the import, even with no done flag.
  return !Prefs().HasKey(DEVICE_ID) && !Prefs().HasKey(MIGRATION_DONE);
}

void NativeClientMigration::Migrate() { Migrate(std::make_unique<AndroidClientMigrationImpl>()); }

void NativeClientMigration::Migrate(std::unique_ptr<IClientMigrationImpl> source) {
  if (!NeedsMigration()) return;
  try {
    NativeClientMigration(std::move(source)).Run();
  } catch (...) {
    ZynDebug::LogException(std::current_exception(), "[LegacyDataMigrationAndroid] Exception reading file");
  }
}

void NativeClientMigration::SetKey(const std::string& key, const std::string& text) {
  if (text.empty() || !Prefs().GetString(key).empty()) return;
  ZynDebug::Log(engine::Format("[LegacyDataMigration] transfering {0} to {1}", Shown(key, text), key));
  Prefs().SetString(key, text);
}

void NativeClientMigration::Run() {
  ZynDebug::Log("[LegacyDataMigration] starting");

  // Read before the first write, so a source that throws here leaves the preferences untouched.
  std::string deviceId = _impl->GetDeviceId().value_or("");
  ZynDebug::Log("[LegacyDataMigration] DeviceId: " + (deviceId.empty() ? std::string() : Shown(DEVICE_ID, deviceId)));
  SetKey(DEVICE_ID, deviceId);
  // The flags follow from an identifier being found, not from SetKey having stored it.
  if (!deviceId.empty()) {
    Prefs().SetInt(NEEDS_BE_SYNC, 1);
    Prefs().SetInt(PREVENT_APA_CALL, 1);
    Prefs().SetInt(FOUND_MIGRATABLE_DATA, 1);
    SetKey(DeviceId::PreferenceKey, deviceId);
    // Comes after the key is stored: on a fresh install, the next uniqueIdentifier call then gives
    // the migrated text.
    DeviceId::ClearUniqueIdentifier();
  }

  std::string player = _impl->GetMainPlayerData().value_or("");
  if (!player.empty()) {
    SetKey(MAIN_PLAYER_DATA, VersionedData::Serialize(player, 1));
    // Supplied player data takes back the sync flag set above.
    Prefs().DeleteKey(NEEDS_BE_SYNC);
  }

  std::string weekly = _impl->GetWeeklyTournamentData().value_or("");
  if (!weekly.empty()) SetKey(WEEKLY_DATA, VersionedData::Serialize(weekly, 1));

  // One Save covers the writes above.
  Prefs().SetInt(MIGRATION_DONE, 1);
  Prefs().Save();
  ZynDebug::Log("[LegacyDataMigration] done");
}

void NativeClientMigration::DidSyncWithBE() {
  if (!Prefs().HasKey(NEEDS_BE_SYNC)) return;
  Prefs().DeleteKey(NEEDS_BE_SYNC);
  Prefs().Save();
}

bool NativeClientMigration::NeedsMigrateTracking() { return Prefs().HasKey(PREVENT_APA_CALL); }

void NativeClientMigration::DidMigrateTracking() {
  if (!Prefs().HasKey(PREVENT_APA_CALL)) return;
  Prefs().DeleteKey(PREVENT_APA_CALL);
  Prefs().Save();
}
