/*
 * Runs the import against real files in a temporary folder, or against a source filled in by hand,
 * and checks what ends up in PlayerPrefs, the log and the error recorder. Most tests write a
 * UserDefault.xml, call Import and compare keys. The keys are spelled out as literals, so renaming
 * a constant in the class shows up here as a failure. Tests that loop over several inputs reset
 * the preferences on each pass, because the done flag would otherwise stop the next import.
 */
#include "shell/migration/native_client_migration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/device/device_id.h"
#include "foundation/logging/error_service.h"
#include "foundation/persistence/tests/recording_error_service.h"

namespace {

namespace fs = std::filesystem;

// Hands back whatever a test puts in its fields, which allows player and weekly data that the
// Android source does not provide.
struct SuppliedSource : IClientMigrationImpl {
  std::optional<std::string> id, player, weekly;
  std::optional<std::string> GetDeviceId() override { return id; }
  std::optional<std::string> GetMainPlayerData() override { return player; }
  std::optional<std::string> GetWeeklyTournamentData() override { return weekly; }
};

// Gives a test two empty folders, searched in the order first, second, and an error service that
// records its calls.
struct MigrationTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
  std::shared_ptr<RecordingErrorService> errors = std::make_shared<RecordingErrorService>();
  // Both paths are built from root, which therefore has to stay declared above them.
  fs::path first = fs::path(root.Path()) / "first";
  fs::path second = fs::path(root.Path()) / "second";

  MigrationTest() {
    ErrorService::SetInstance(errors);
    fs::create_directories(first);
    fs::create_directories(second);
  }
  // The instance is static and would otherwise keep this test's recorder beyond the fixture.
  ~MigrationTest() override { ErrorService::SetInstance(nullptr); }

  void WriteFile(const fs::path& folder, const std::string& text) {
    std::ofstream(folder / "UserDefault.xml", std::ios::binary) << text;
  }
  void Import() {
    NativeClientMigration::Migrate(
        std::make_unique<AndroidClientMigrationImpl>(std::vector<fs::path>{first, second}));
  }
  // Matches a substring of any recorded call, so a test names just the part of the message it is
  // about.
  bool Reported(const std::string& text) const {
    for (const auto& call : errors->calls)
      if (call.find(text) != std::string::npos) return true;
    return false;
  }
};

// With no file in either folder the identifier is nullopt, Run turns it into an empty text, and
// the done flag is the only write left.
TEST_F(MigrationTest, a_fresh_install_without_a_previous_client_only_stores_the_done_flag) {
  EXPECT_TRUE(NativeClientMigration::NeedsMigration());
  Import();
  EXPECT_EQ(prefs.GetInt("qmu_migration_done"), 1);
  for (const char* key : {"qmu_device_id", "qmu_needs_be_sync", "qmu_prevent_apa_call", "qmu_found_migrateable_data",
                          "qmu_MainPlayerData", "qmu_WeeklyCachedModel"})
    EXPECT_FALSE(prefs.HasKey(key)) << key;
  // Holds because Run calls Save after its last write.
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_FALSE(NativeClientMigration::NeedsMigration());
}

TEST_F(MigrationTest, the_previous_identifier_is_taken_over_with_its_flags) {
  // Only the second folder has the file, so the search has to go past the first. The element
  // inside settings is met before the one that follows settings, hence old-device-42 and not
  // later.
  WriteFile(second, R"(<?xml version="1.0" encoding="utf-8"?>
<map><settings><string name="x">1</string><FacebookEquivalentUUID>old-device-42</FacebookEquivalentUUID></settings>
<FacebookEquivalentUUID>later</FacebookEquivalentUUID></map>)");
  Import();
  EXPECT_EQ(prefs.GetString("qmu_device_id"), "old-device-42");
  EXPECT_EQ(prefs.GetString("Zintu.Device.UniqueAndroidDeviceId"), "old-device-42");
  EXPECT_EQ(DeviceId::uniqueIdentifier(), "old-device-42");
  for (const char* flag : {"qmu_needs_be_sync", "qmu_prevent_apa_call", "qmu_found_migrateable_data", "qmu_migration_done"})
    EXPECT_EQ(prefs.GetInt(flag), 1) << flag;
  // The identifier itself never reaches the log.
  for (const auto& entry : world.log().Entries()) EXPECT_EQ(entry.message.find("old-device-42"), std::string::npos);

  EXPECT_TRUE(NativeClientMigration::NeedsMigrateTracking());
  NativeClientMigration::DidMigrateTracking();
  EXPECT_FALSE(NativeClientMigration::NeedsMigrateTracking());
  NativeClientMigration::DidSyncWithBE();
  EXPECT_FALSE(prefs.HasKey("qmu_needs_be_sync"));
  // Neither of the two Did calls removes this flag.
  EXPECT_EQ(prefs.GetInt("qmu_found_migrateable_data"), 1);
}

TEST_F(MigrationTest, a_second_start_runs_no_import_and_stored_values_are_never_overwritten) {
  // An identifier without a done flag: NeedsMigration is false on that alone, and Import returns
  // before the file is read.
  prefs.SetString("qmu_device_id", "made-by-the-server-client");
  WriteFile(first, "<map><FacebookEquivalentUUID>old</FacebookEquivalentUUID></map>");
  EXPECT_FALSE(NativeClientMigration::NeedsMigration());
  Import();
  // The missing done flag shows that Run was not reached.
  EXPECT_FALSE(prefs.HasKey("qmu_migration_done"));
  // Run directly: the write rule keeps the stored identifier.
  NativeClientMigration(std::make_unique<AndroidClientMigrationImpl>(std::vector<fs::path>{first})).Run();
  EXPECT_EQ(prefs.GetString("qmu_device_id"), "made-by-the-server-client");
}

TEST_F(MigrationTest, an_empty_or_missing_element_is_no_identifier_and_logs_the_error) {
  // The first text yields an empty identifier, the second nullopt; Run treats both as empty.
  for (const char* text : {"<map><FacebookEquivalentUUID></FacebookEquivalentUUID></map>", "<map><other/></map>"}) {
    prefs.DeleteAll();
    errors->calls.clear();
    WriteFile(first, text);
    Import();
    // The run counts as finished although an error was logged, so the next start does not try
    // again.
    EXPECT_EQ(prefs.GetInt("qmu_migration_done"), 1) << text;
    EXPECT_FALSE(prefs.HasKey("qmu_device_id")) << text;
    EXPECT_FALSE(prefs.HasKey("qmu_needs_be_sync")) << text;
    EXPECT_TRUE(Reported("Field not found in file")) << text;
  }
}

TEST_F(MigrationTest, hostile_or_broken_files_end_inside_the_import_without_resolving_anything) {
  fs::path secret = fs::path(root.Path()) / "secret.txt";
  std::ofstream(secret) << "TOPSECRET";
  // The first two declare a document type and are refused after parsing; the last two already fail
  // in the parser.
  const std::string cases[] = {
      "<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY xxe SYSTEM \"file://" + secret.string() +
          "\">]>\n<map><FacebookEquivalentUUID>&xxe;</FacebookEquivalentUUID></map>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
      "<map><FacebookEquivalentUUID>&b;</FacebookEquivalentUUID></map>",
      "<map><FacebookEquivalentUUID>broken",
      "\x01\x02 not xml at all",
  };
  for (const auto& text : cases) {
    prefs.DeleteAll();
    errors->calls.clear();
    WriteFile(first, text);
    // Migrate catches the exception, so a bad file shows only in the recorded error and the absent
    // done flag.
    EXPECT_NO_THROW(Import());
    EXPECT_FALSE(prefs.HasKey("qmu_device_id"));
    EXPECT_FALSE(prefs.HasKey("qmu_migration_done"));  // tried again next start
    EXPECT_TRUE(Reported("[LegacyDataMigrationAndroid] Exception reading file")) << text;
    for (const auto& entry : world.log().Entries()) EXPECT_EQ(entry.message.find("TOPSECRET"), std::string::npos);
  }
}

TEST_F(MigrationTest, supplied_player_and_weekly_data_are_stored_as_envelopes_and_clear_the_sync_flag) {
  auto source = std::make_unique<SuppliedSource>();
  source->id = "old";
  source->player = R"({"level":7})";
  source->weekly = "weekly";
  NativeClientMigration::Migrate(std::move(source));
  // The player text is itself JSON, so its quotes are escaped inside the Data string.
  EXPECT_EQ(prefs.GetString("qmu_MainPlayerData"), R"({"Data":"{\"level\":7}","FormatVersion":1})");
  EXPECT_EQ(prefs.GetString("qmu_WeeklyCachedModel"), R"({"Data":"weekly","FormatVersion":1})");
  // The identifier set this flag and the player data then deleted it; the tracking flag has no
  // such step and stays.
  EXPECT_FALSE(prefs.HasKey("qmu_needs_be_sync"));
  EXPECT_EQ(prefs.GetInt("qmu_prevent_apa_call"), 1);
}

}  // namespace
