/*
 * Loads the app's version, renders it as text and compares it with the version recorded at the
 * last run. A difference triggers the migration hook, after which the current version becomes the
 * new record.
 */
#include "shell/services/app_version_service.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/player_prefs.h"
#include "engine/runtime/enum_table.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/environment/vyx_environment.h"

void UpdateMigration::Migrate(const Versioning::Version&) {}

AppVersionService::AppVersionService() : currentVersion_(Versioning::Version::Load()) {}

std::string AppVersionService::CurrentVersionAsString() const {
  std::string text = currentVersion_.ToString();
  auto env = VyxEnvironment::Env();
  if (env != VyxEnvironment::Type::PRODUCTION) {
    std::string name(engine::EnumName(env));
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    text += name;
  }
  return text;
}

void AppVersionService::CheckLastVersionAndUpdate() {
  auto& prefs = engine::PlayerPrefs::Instance();
  std::string stored = prefs.GetString(LastVersionKey);
  std::optional<Versioning::Version> last;
  // No record leaves last unset: nothing is migrated, but the current version is still written
  // below.
  if (!stored.empty()) {
    try {
      last = Versioning::Version::GetVersionFromString(stored);
    } catch (const engine::ArgumentException&) {
      // An unreadable record counts as another version: migrate from 0.0.0.
      ZynDebug::LogWarning("AppVersionService", "Unreadable last version: " + stored);
      last = Versioning::Version();
    }
  }
  if (last && last->Equals(currentVersion_)) return;
  // Runs before the record is written, so a migration that throws leaves the old record in place
  // and is tried again at the next check.
  if (last) migrate(*last);
  prefs.SetString(LastVersionKey, currentVersion_.ToString());
  prefs.Save();
}

void AppVersionInfoView::Start() { _versionString = Versioning::Version::Load().ToString(); }
