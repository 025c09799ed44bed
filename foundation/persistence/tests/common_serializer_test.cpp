/*
 * Exercises stored models against the preferences store in a temporary data root. Tests either
 * save a PlayerData or plant raw text under its key, then load it and check the model, the stored
 * and backup entries, and the calls the recording error service received. Breadcrumbs and error
 * reports arrive in the same list, so tests that care only about errors filter it through Reports.
 */
#include "foundation/persistence/common_serializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/test_world.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log_capture.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/json/json_fields.h"
#include "foundation/logging/error_service.h"
#include "foundation/persistence/tests/recording_error_service.h"

namespace {

// Describe fixes the names and the order in which members are written. The default level of 1 is
// how tests recognise a fresh model.
struct PlayerData : CommonSerializer<PlayerData> {
  int level = 1;
  std::string name;
  std::vector<int> boosts;
  std::map<std::string, int> currencies;
  static void Describe(JsonFields<PlayerData>& f) {
    f.Field("level", &PlayerData::level)
        .Field("name", &PlayerData::name)
        .Field("boosts", &PlayerData::boosts)
        .Field("currencies", &PlayerData::currencies);
  }
};

// Members are built top down, so the temporary root is in place before prefs is bound to the
// store. Tests that reopen the store fetch Instance again instead of using prefs.
struct CommonSerializerTest : ::testing::Test {
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::shared_ptr<RecordingErrorService> errors = std::make_shared<RecordingErrorService>();
  engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();
  void SetUp() override { ErrorService::SetInstance(errors); }
  void TearDown() override { ErrorService::SetInstance(nullptr); }

  void Store(const std::string& text) { prefs.SetString("qmu_MainPlayerData", text); }
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const auto& c : errors->calls)
      if (c.rfind("AddBreadcrumb(", 0) != 0) out.push_back(c);
    return out;
  }
};

TEST_F(CommonSerializerTest, save_writes_the_exact_envelope_and_flushes_it) {
  PlayerData player;
  player.level = 3;
  player.name = "Ann";
  player.boosts = {1, 2};
  player.currencies = {{"coins", 5}};
  player.Save("MainPlayerData", nullptr);
  // The model is JSON text inside a JSON string, hence the escaped quotes; the version 1 comes
  // from the base's FormatVersion.
  EXPECT_EQ(prefs.GetString("qmu_MainPlayerData"),
            R"({"Data":"{\"level\":3,\"name\":\"Ann\",\"boosts\":[1,2],\"currencies\":{\"coins\":5}}","FormatVersion":1})");
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  ASSERT_EQ(errors->calls.size(), 1u);
  // Matching from the space after the stamp keeps the test independent of clock and frame, and the
  // closing bracket pins the end of the name.
  EXPECT_NE(errors->calls[0].find(" [STORAGE] saved: MainPlayerData)"), std::string::npos) << errors->calls[0];
}

TEST_F(CommonSerializerTest, a_saved_model_loads_back_equal) {
  PlayerData player;
  player.level = 12;
  // Quotes in the name are escaped twice on the way out, once for the model and once for the
  // envelope, and must survive both.
  player.name = "Bo \"quoted\"";
  player.boosts = {7};
  player.currencies = {{"gems", 2}, {"coins", 9}};
  player.Save("MainPlayerData", nullptr);
  auto loaded = PlayerData::LoadOrCreate("MainPlayerData", 1, nullptr);
  EXPECT_EQ(loaded->level, 12);
  EXPECT_EQ(loaded->name, player.name);
  EXPECT_EQ(loaded->boosts, player.boosts);
  EXPECT_EQ(loaded->currencies, player.currencies);
}

TEST_F(CommonSerializerTest, another_format_version_is_ignored_without_a_report) {
  // Level 9 would show up if either loader read this record; both expect version 1 and find 2.
  Store(R"({"Data":"{\"level\":9}","FormatVersion":2})");
  EXPECT_EQ(PlayerData::LoadOrCreate("MainPlayerData", 1, nullptr)->level, 1);
  PlayerData existing;
  existing.level = 4;
  existing.LoadInto("MainPlayerData");
  EXPECT_EQ(existing.level, 4);
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(prefs.HasKey("qmu_MainPlayerData.unreadable"));
}

// The first text fails as an envelope, inside ReadEnvelope. The other three have a good envelope
// but cut-off data, a string where level needs a number, and an array where the model needs an
// object. The two paths report through different calls.
TEST_F(CommonSerializerTest, each_unreadable_entry_is_reported_once_kept_aside_and_replaced_by_a_fresh_model) {
  struct Case {
    std::string stored;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"this is not json", "LogException(Json.JsonReaderException,Error in VersionedData Deserialize)"},
      {R"({"Data":"{\"level\":","FormatVersion":1})", "LogError(Data Loading,Json.JsonReaderException: "},
      {R"({"Data":"{\"level\":\"high\"}","FormatVersion":1})", "LogError(Data Loading,Json."},
      {R"({"Data":"[1,2]","FormatVersion":1})", "LogError(Data Loading,Json."},
  };
  for (const auto& c : cases) {
    errors->calls.clear();
    Store(c.stored);
    auto model = PlayerData::LoadOrCreate("MainPlayerData", 1, nullptr);
    EXPECT_EQ(model->level, 1) << c.stored;
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << c.stored;
    // Only the start of the report is compared, since the rest is the parser's own wording.
    EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << reports[0];
    EXPECT_EQ(prefs.GetString("qmu_MainPlayerData.unreadable"), c.stored);
    // The entry itself stays until the next save.
    EXPECT_EQ(prefs.GetString("qmu_MainPlayerData"), c.stored);
  }
  // The backup survives a restart of the store.
  engine::PlayerPrefs::ReopenInstance();
  // Each case replaced the backup of the one before, so the last text is what remains.
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("qmu_MainPlayerData.unreadable"), cases.back().stored);
}

TEST_F(CommonSerializerTest, writes_the_store_cannot_make_report_failure_and_stay_pending) {
  // A damaged preferences file that cannot be moved aside is never saved over.
  const std::string file = prefs.FilePath();
  engine::WriteAllBytes(file, std::vector<std::uint8_t>(64, 0xAB));
  // A directory occupying the target name is what stops the damaged file from being moved aside.
  engine::CreateDirectory(file + ".corrupt-1");
  engine::PlayerPrefs::ReopenInstance();
  auto& store = engine::PlayerPrefs::Instance();

  struct Case {
    const char* what;
    std::function<bool()> write;
    const char* breadcrumb;
  };
  const Case cases[] = {
      {"save", [] { PlayerData player; player.level = 4; return player.Save("MainPlayerData", nullptr); },
       " [STORAGE] save failed: MainPlayerData)"},
      {"delete", [] { return PlayerData::Delete("MainPlayerData"); }, " [STORAGE] delete failed: MainPlayerData)"},
      {"backup", [&] {
         store.SetString("qmu_MainPlayerData", "not an envelope");
         return StoredModels::KeepUnreadable("MainPlayerData");
       }, " [STORAGE] backup of unreadable data failed: MainPlayerData)"},
  };
  for (const auto& c : cases) {
    errors->calls.clear();
    engine::LogCapture log;
    EXPECT_FALSE(c.write()) << c.what;
    // The store logs the failure itself; Flush adds the one breadcrumb.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << c.what;
    ASSERT_EQ(errors->calls.size(), 1u) << c.what;
    EXPECT_NE(errors->calls[0].find(c.breadcrumb), std::string::npos) << errors->calls[0];
    EXPECT_EQ(errors->calls[0].find("saved:"), std::string::npos) << errors->calls[0];
    EXPECT_TRUE(store.HasUnsavedChanges()) << c.what;
  }
  // Read from memory, as the flush failed: the backup waits with the other pending changes.
  EXPECT_EQ(store.GetString("qmu_MainPlayerData.unreadable"), "not an envelope");
}

TEST_F(CommonSerializerTest, a_missing_or_deleted_store_gives_a_fresh_model_silently) {
  EXPECT_EQ(PlayerData::LoadOrCreate("MainPlayerData", 1, nullptr)->level, 1);
  PlayerData player;
  player.level = 5;
  player.Save("MainPlayerData", nullptr);
  PlayerData::Delete("MainPlayerData");
  EXPECT_FALSE(prefs.HasKey("qmu_MainPlayerData"));
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(PlayerData::LoadOrCreate("MainPlayerData", 1, nullptr)->level, 1);
  // The save left a breadcrumb, but neither a missing nor a deleted entry counts as an error.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(CommonSerializerTest, load_into_fills_members_in_place) {
  Store(VersionedData::Serialize(std::string(R"({"level":8,"boosts":[3],"currencies":{"coins":1,"gems":4}})"), 1));
  PlayerData player;
  player.name = "kept";
  player.boosts = {1, 2};
  player.currencies = {{"coins", 10}, {"lives", 5}};
  player.LoadInto("MainPlayerData");
  EXPECT_EQ(player.level, 8);
  EXPECT_EQ(player.name, "kept");
  // Collections are filled in place: 3 is appended to 1 and 2, while in the map coins goes from 10
  // to 1, gems is added and lives stays.
  EXPECT_EQ(player.boosts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(player.currencies, (std::map<std::string, int>{{"coins", 1}, {"gems", 4}, {"lives", 5}}));
}

TEST_F(CommonSerializerTest, load_into_passes_fill_errors_on_and_keeps_the_text) {
  Store(R"({"Data":"{\"level\":","FormatVersion":1})");
  PlayerData player;
  // LoadInto rethrows after keeping the text, where LoadOrCreate would log the error and hand back
  // a fresh model.
  EXPECT_THROW(player.LoadInto("MainPlayerData"), JsonException);
  EXPECT_EQ(prefs.GetString("qmu_MainPlayerData.unreadable"), R"({"Data":"{\"level\":","FormatVersion":1})");
}

}  // namespace
