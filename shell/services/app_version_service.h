#pragma once
// The app's version and its text, and the record of the last version that ran
// ("LastVersionString"), with the hook for conversions between app versions.
#include <string>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/runtime/type_name.h"
#include "shell/utilities/version.h"

// Conversions between app versions; nothing to convert in this version of the game.
class UpdateMigration {
 public:
  static void Migrate(const Versioning::Version& previous);
};

class AppVersionService {
 public:
  static constexpr const char* LastVersionKey = "LastVersionString";

  AppVersionService();

  const Versioning::Version& CurrentVersion() const { return currentVersion_; }
  // "major.minor.build", followed outside production by the environment in lower case.
  std::string CurrentVersionAsString() const;
  // Runs the migration when another version ran last, then records this one.
  void CheckLastVersionAndUpdate();

  // Called with the previous version when it differs (tests watch it).
  void (*migrate)(const Versioning::Version&) = &UpdateMigration::Migrate;

 private:
  Versioning::Version currentVersion_;
};

// The version text in a corner of the screen; nothing in the game draws it.
class AppVersionInfoView : public engine::Copyable<AppVersionInfoView> {
 public:
  engine::Rect _drawRect{5, 2, 50, 20};
  std::string _versionString = "?";
  void Start() override;
};

GAME_TYPE_NAME(AppVersionService, "AppVersionService")
