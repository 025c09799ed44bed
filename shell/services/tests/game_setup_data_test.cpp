/*
 * Tests two readers of the game setup JSON: the update demand and the A/B test assignment. JSON
 * literals are parsed by the fixture's Section helper and handed to UpdateFromGameSetupCall. The
 * assignment tests also go through PlayerPrefs, where a second service object shows what a restart
 * would load.
 */
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/json/json.h"
#include "shell/services/ab_testing_service.h"
#include "shell/services/tests/log_contains.h"
#include "shell/services/update_checker.h"

namespace {

struct GameSetupDataTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();

  static std::unique_ptr<JSONNode> Section(const char* json) { return JSON::Deserialize(json); }
};

TEST_F(GameSetupDataTest, update_demand_follows_ios_force_update) {
  const std::pair<const char*, UpdateChecker::Mode> cases[] = {
      {R"({"ios_force_update": "force"})", UpdateChecker::Mode::Force},
      {R"({"ios_force_update": "1"})", UpdateChecker::Mode::FriendlyForce},
      {R"({"ios_force_update": 1})", UpdateChecker::Mode::FriendlyForce},
      {R"({"ios_force_update": "Force"})", UpdateChecker::Mode::Off},
      {R"({"ios_force_update": "0"})", UpdateChecker::Mode::Off},
      {R"({})", UpdateChecker::Mode::Off},
  };
  for (const auto& [json, mode] : cases) {
    UpdateChecker checker;
    // Starts at Force, so the Off rows prove that the mode is reset and not merely left at a
    // default.
    checker.UpdateMode = UpdateChecker::Mode::Force;
    checker.UpdateFromGameSetupCall(*Section(json));
    EXPECT_EQ(checker.UpdateMode, mode) << json;
  }
  EXPECT_TRUE(LogContains(world, "UpdateMode Force"));
  EXPECT_TRUE(LogContains(world, "UpdateMode FriendlyForce"));
}

TEST_F(GameSetupDataTest, assignment_string_parts_are_trimmed_and_malformed_ones_skipped) {
  // Here "broken" has no equals sign, "x=y=z" has two and the trailing commas give empty parts, so
  // all of these are dropped; " u_new_gems_1 = b " is trimmed to the name u_new_gems_1 and the
  // group b.
  auto tests = AbTestingService::Parse(" u_new_gems_1 = b ,broken, u_tb_no_facebook_2=a,x=y=z,,");
  EXPECT_EQ(tests, (std::map<std::string, std::string>{{"u_new_gems_1", "b"}, {"u_tb_no_facebook_2", "a"}}));
  EXPECT_TRUE(AbTestingService::Parse("").empty());
  // A name given twice keeps its last group instead of failing the whole string.
  EXPECT_EQ(AbTestingService::Parse("t=a,t=b").at("t"), "b");
}

TEST_F(GameSetupDataTest, assignment_is_saved_once_and_survives_a_restart) {
  AbTestingService service;
  service.Initialize();
  EXPECT_FALSE(service.IsNewGemsEnabled());
  auto section = Section(R"({"test_configuration": " u_new_gems_1 = b ,nothing, u_tb_no_facebook_2 = a"})");
  service.UpdateFromGameSetupCall(*section);
  EXPECT_TRUE(service.IsNewGemsEnabled());
  EXPECT_FALSE(service.IsTBOpenForAll());
  EXPECT_EQ(service.GroupOf("unknown"), "");
  // The string is stored as received, spaces and malformed part included. Data is itself JSON text
  // inside a string, hence the escaped quotes.
  EXPECT_EQ(prefs.GetString("qmu_AbTests"),
            R"({"Data":"{\"abTestString\":\" u_new_gems_1 = b ,nothing, u_tb_no_facebook_2 = a\"}","FormatVersion":1})");

  // With the key deleted, a second save would show up as the key coming back.
  prefs.DeleteKey("qmu_AbTests");
  service.UpdateFromGameSetupCall(*section);  // the same string again: nothing saved
  EXPECT_FALSE(prefs.HasKey("qmu_AbTests"));
  service.UpdateFromGameSetupCall(*Section("{}"));  // no member: nothing changes
  EXPECT_TRUE(service.IsNewGemsEnabled());

  service.UpdateFromGameSetupCall(*Section(R"({"test_configuration": "u_tb_no_facebook_2=b"})"));
  AbTestingService restarted;
  restarted.Initialize();
  EXPECT_TRUE(restarted.IsTBOpenForAll());
  // A new string replaces the whole assignment and is not merged, so u_new_gems_1 is gone.
  EXPECT_FALSE(restarted.IsNewGemsEnabled());
}

TEST_F(GameSetupDataTest, a_stored_assignment_of_another_format_version_starts_empty) {
  // This data would enable new gems if it were accepted; FormatVersion 2 in place of 1 keeps it
  // out.
  prefs.SetString("qmu_AbTests", R"({"Data":"{\"abTestString\":\"u_new_gems_1=b\"}","FormatVersion":2})");
  AbTestingService service;
  service.Initialize();
  EXPECT_FALSE(service.IsNewGemsEnabled());
}

}  // namespace
