/*
 * Checks how a text resource selects the environment and how the build version is read, given a
 * suffix and compared with the stored one. The fixture points the resource loader at a temporary
 * folder, and the tests write small files there before asking VyxEnvironment or AppVersionService.
 * SetEnvironment pairs each write with a reset of the environment state; the NONE test also writes
 * without one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "shell/environment/vyx_environment.h"
#include "shell/services/app_version_service.h"

namespace {

struct EnvironmentTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  // Declared after root, because members initialise in declaration order and this path is built
  // from root.Path().
  std::filesystem::path resources = std::filesystem::path(root.Path()) / "resources";

  EnvironmentTest() {
    std::filesystem::create_directories(resources / "Settings");
    engine::Resources::SetRoot(resources);
    VyxEnvironment::ResetForTests();
  }
  // The environment state is static, so without this reset a value could reach the next test.
  ~EnvironmentTest() override { VyxEnvironment::ResetForTests(); }

  void Write(const std::string& path, const std::string& text) {
    std::ofstream(resources / path, std::ios::binary) << text;
  }
  void SetEnvironment(const std::string& text) {
    Write("VyxEnvironment.txt", text);
    // Comes after the write, so that the next Env() call reads the new text.
    VyxEnvironment::ResetForTests();
  }
};

TEST_F(EnvironmentTest, the_resource_names_the_environment_in_exact_case_else_production) {
  // Surrounding whitespace is ignored and a number is taken as an enum value, so "2" gives
  // STAGING. Wrong case, empty text and unknown names fall back to PRODUCTION, as does the missing
  // file checked after the loop.
  const std::pair<const char*, VyxEnvironment::Type> cases[] = {
      {"STAGING", VyxEnvironment::Type::STAGING},
      {"  DEVELOPMENT\n", VyxEnvironment::Type::DEVELOPMENT},
      {"2", VyxEnvironment::Type::STAGING},
      {"staging", VyxEnvironment::Type::PRODUCTION},
      {"", VyxEnvironment::Type::PRODUCTION},
      {"QA", VyxEnvironment::Type::PRODUCTION},
  };
  for (const auto& [text, env] : cases) {
    SetEnvironment(text);
    EXPECT_EQ(VyxEnvironment::Env(), env) << "'" << text << "'";
  }
  std::filesystem::remove(resources / "VyxEnvironment.txt");
  VyxEnvironment::ResetForTests();
  EXPECT_EQ(VyxEnvironment::Env(), VyxEnvironment::Type::PRODUCTION);
}

TEST_F(EnvironmentTest, staging_selects_its_id_key_and_social_app) {
  SetEnvironment("STAGING");
  EXPECT_EQ(VyxEnvironment::CurrentId(), VyxEnvironment::IdStaging);
  EXPECT_EQ(VyxEnvironment::CurrentPublicKey(), VyxEnvironment::KeyStaging);
  EXPECT_EQ(VyxEnvironment::FBAppIndex(VyxEnvironment::Env()), 1);
  SetEnvironment("DEVELOPMENT");
  EXPECT_EQ(VyxEnvironment::CurrentId(), VyxEnvironment::IdCi);
  SetEnvironment("PRODUCTION");
  EXPECT_EQ(VyxEnvironment::CurrentId(), VyxEnvironment::IdProduction);
  EXPECT_EQ(VyxEnvironment::FBAppIndex(VyxEnvironment::Env()), 0);
  for (const char* id : {VyxEnvironment::IdCi, VyxEnvironment::IdStaging, VyxEnvironment::IdProduction}) {
    std::string text(id);
    EXPECT_EQ(text.size(), 24u);
    // npos means that no character lies outside lowercase letters and digits.
    EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
  }
}

TEST_F(EnvironmentTest, none_is_kept_and_read_again) {
  SetEnvironment("NONE");
  EXPECT_EQ(VyxEnvironment::Env(), VyxEnvironment::Type::NONE);
  EXPECT_EQ(VyxEnvironment::CurrentId(), VyxEnvironment::IdProduction);
  // Written without a reset: the change to STAGING shows that a NONE result does not stop the file
  // from being read again.
  Write("VyxEnvironment.txt", "STAGING");
  EXPECT_EQ(VyxEnvironment::Env(), VyxEnvironment::Type::STAGING);
}

TEST_F(EnvironmentTest, version_text_carries_the_environment_outside_production) {
  Write("Settings/Version.txt", "2.4.1");
  SetEnvironment("STAGING");
  EXPECT_EQ(AppVersionService().CurrentVersionAsString(), "2.4.1staging");
  SetEnvironment("DEVELOPMENT");
  EXPECT_EQ(AppVersionService().CurrentVersionAsString(), "2.4.1development");
  SetEnvironment("PRODUCTION");
  EXPECT_EQ(AppVersionService().CurrentVersionAsString(), "2.4.1");
  std::filesystem::remove(resources / "Settings/Version.txt");
  EXPECT_EQ(AppVersionService().CurrentVersionAsString(), "0.0.0");
}

// At namespace scope because RecordMigration is a plain function and cannot capture the fixture.
std::vector<std::string> migrations;
void RecordMigration(const Versioning::Version& from) { migrations.push_back(from.ToString()); }

TEST_F(EnvironmentTest, last_version_is_stored_and_a_new_build_migrates_from_it) {
  migrations.clear();
  auto& prefs = engine::PlayerPrefs::Instance();
  Write("Settings/Version.txt", "2.4.1");
  // A new service object for each call imitates a restart, so the prefs carry the last version
  // from one start to the next.
  auto start = [] {
    AppVersionService service;
    service.migrate = &RecordMigration;
    service.CheckLastVersionAndUpdate();
  };
  start();  // first start of the build
  EXPECT_EQ(prefs.GetString("LastVersionString"), "2.4.1");
  EXPECT_TRUE(migrations.empty());
  // The service must have saved the record itself, not just set it in memory.
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  start();  // same build again
  EXPECT_TRUE(migrations.empty());
  Write("Settings/Version.txt", "2.5.0");
  start();  // a new build
  // One entry only: the first start had no record and the second found the same version, so
  // neither migrated.
  EXPECT_EQ(migrations, std::vector<std::string>{"2.4.1"});
  EXPECT_EQ(prefs.GetString("LastVersionString"), "2.5.0");
  // An unreadable record migrates from 0.0.0 instead of failing the start-up.
  prefs.SetString("LastVersionString", "garbage");
  start();
  EXPECT_EQ(migrations.back(), "0.0.0");
  EXPECT_EQ(prefs.GetString("LastVersionString"), "2.5.0");
}

}  // namespace
