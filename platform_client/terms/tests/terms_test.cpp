/*
 * Checks the consent state on the device, without a key-value store, and the pure functions of the
 * state record. The fixture tests place raw text in the preference and compare what Terms reports
 * with what is stored afterwards. The remaining tests call TermsState directly with JSON text or
 * records, including ones it has to refuse. Warnings are counted through a log capture, as a
 * fallback to version 0 can look the same as nothing stored.
 */
#include "platform_client/terms/terms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"
#include "platform_client/records/vyx_rich_data.h"

namespace {

struct TermsTest : ::testing::Test {
  // Members are initialised in declaration order, so the temporary data root exists before the
  // preferences are fetched.
  engine::TempDataRoot dataRoot;
  engine::PlayerPrefs& prefs = engine::PlayerPrefs::Instance();

  // Bypasses Terms, so a test can store text that Terms itself would not write.
  void Store(const std::string& text) { prefs.SetString(Terms::PreferenceKey(), text); }
  // The default text tells a missing entry from an empty one.
  std::string Stored() { return prefs.GetString(Terms::PreferenceKey(), "<none>"); }
};

TEST_F(TermsTest, only_the_exact_version_is_accepted_and_saving_only_raises_it) {
  Terms terms;
  EXPECT_TRUE(terms.HasAccepted(0));  // nothing stored
  EXPECT_FALSE(terms.HasAccepted(1));
  Store(R"({"consent":3})");
  EXPECT_TRUE(terms.HasAccepted(3));
  EXPECT_FALSE(terms.HasAccepted(2));
  EXPECT_FALSE(terms.HasAccepted(4));
  // A lower version leaves the stored 3 alone, and the equal one accepted next does too.
  terms.SaveVersion(2);
  EXPECT_EQ(Stored(), R"({"consent":3})");
  terms.OnAccepted(3);
  EXPECT_EQ(Stored(), R"({"consent":3})");
  // Without a sign-in or a key-value store the acceptance is only local, and on disk at once.
  terms.OnAccepted(4);
  EXPECT_EQ(Stored(), R"({"consent":4})");
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  // Reading through a reopened instance shows that the 4 was saved and not merely held in memory.
  engine::PlayerPrefs::ReopenInstance();
  EXPECT_TRUE(Terms().HasAccepted(4));
  EXPECT_EQ(Terms::PreferenceKey(), "Zintu.Legal.z_consent");
}

TEST_F(TermsTest, a_damaged_value_counts_as_nothing_accepted_and_is_kept_aside_with_one_warning) {
  // In turn: no JSON at all, a value of the wrong type, an array in place of an object, and an
  // object cut off before its end.
  for (const char* damaged : {"not json", R"({"consent":"three"})", "[3]", R"({"consent":3)"}) {
    engine::LogCapture log;
    Store(damaged);
    Terms terms;
    EXPECT_TRUE(terms.HasAccepted(0)) << damaged;
    EXPECT_FALSE(terms.HasAccepted(3)) << damaged;
    // Two reads but one warning: the first clears the entry, so the second finds nothing stored.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << damaged;
    EXPECT_EQ(prefs.GetString(Terms::UnreadableKey()), damaged);
    EXPECT_FALSE(prefs.HasKey(Terms::PreferenceKey()));
    // The damaged entry now counts as 0, so 2 is a raise and is written; the text kept aside must
    // survive that.
    terms.OnAccepted(2);  // the consent asked again is stored as usual
    EXPECT_EQ(Stored(), R"({"consent":2})");
    EXPECT_EQ(prefs.GetString(Terms::UnreadableKey()), damaged);
    prefs.DeleteKey(Terms::PreferenceKey());
  }
}

TEST_F(TermsTest, debug_reset_forgets_the_accepted_version) {
  Terms terms;
  terms.OnAccepted(5);
  // There is no store here, so the reset ends after the local part.
  terms.DebugReset();
  EXPECT_FALSE(prefs.HasKey(Terms::PreferenceKey()));
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_TRUE(terms.HasAccepted(0));
}

TEST(TermsState, reads_its_stored_form_and_falls_back_to_version_zero) {
  struct Case {
    const char* text;
    std::int64_t version;
    bool warned;
  };
  // "{}" lacks the field and keeps the default 0 without a warning. 9007199254740993 is 2^53 + 1,
  // which a double cannot hold; a reader going through one would give 9007199254740992.
  const Case cases[] = {
      {R"({"consent":3})", 3, false}, {"", 0, false},       {"null", 0, false},
      {"{}", 0, false},               {"garbage", 0, true}, {R"({"consent":9007199254740993})", 9007199254740993, false},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(TermsState::FromJsonOrDefault(c.text).accepted_version, c.version) << c.text;
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.warned ? 1u : 0u) << c.text;
  }
  EXPECT_EQ(TermsState{7}.ToJson(), R"({"consent":7})");
}

TEST(TermsState, a_conflict_keeps_the_higher_version_unless_the_server_format_is_newer) {
  auto local = std::make_shared<VyxRichData>(R"({"consent":2})", 1);
  auto server = std::make_shared<VyxRichData>(R"({"consent":5})", 1);
  auto merged = TermsState::MergeHandler(local, server);
  EXPECT_EQ(merged->Data(), std::optional<std::string>(R"({"consent":5})"));
  EXPECT_EQ(merged->FormatVersion(), 1);
  // The sides are swapped to show that the higher version wins as the local record too.
  merged = TermsState::MergeHandler(server, local);
  EXPECT_EQ(merged->Data(), std::optional<std::string>(R"({"consent":5})"));

  // Its version 1 is below the local 2 and it has an extra field, so merging would change it. The
  // comparison is of pointers: the very same record must come back.
  auto newer = std::make_shared<VyxRichData>(R"({"consent":1,"more":true})", 2);
  EXPECT_EQ(TermsState::MergeHandler(local, newer), newer);  // the server's record unchanged
}

TEST(TermsState, foreign_records_that_cannot_be_read_fail_with_their_messages) {
  const VyxRichData noData(std::nullopt, 1);
  const VyxRichData newer(R"({"consent":1})", 2);
  struct Case {
    const IVyxData* data;
    const char* message;
  };
  // Each record passes the checks before the one it is meant for: the second exists but has no
  // data, the third has data but format 2.
  for (const Case& c : {Case{nullptr, "vyxData was null"}, Case{&noData, "vyxData.Data was null"},
                        Case{&newer, "FormatVersion of foreign vyx data was higher."}}) {
    try {
      TermsState::FromVyxData(c.data);
      // Reached only when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const engine::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  EXPECT_TRUE(TermsState::IsDataNewerThanSupported(newer));
  EXPECT_FALSE(TermsState::IsDataNewerThanSupported(noData));
}

}  // namespace
