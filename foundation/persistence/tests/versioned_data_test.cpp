/*
 * Checks the stored envelope in both directions: the exact text written, and what is read back
 * from whole, partial, empty and malformed text. Each test gets a new fixture, whose recorder is
 * installed as the error service before the body runs. A test can therefore tell a silent empty
 * result from a reported one by looking at `errors->calls`.
 */
#include "foundation/persistence/versioned_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/temp_data_root.h"
#include "foundation/logging/error_service.h"
#include "foundation/persistence/tests/recording_error_service.h"

namespace {

struct VersionedDataTest : ::testing::Test {
  engine::TempDataRoot root;  // the crash-report log writes into the data folder
  std::shared_ptr<RecordingErrorService> errors = std::make_shared<RecordingErrorService>();
  void SetUp() override { ErrorService::SetInstance(errors); }
  void TearDown() override { ErrorService::SetInstance(nullptr); }
};

TEST_F(VersionedDataTest, the_envelope_is_compact_with_data_then_version) {
  EXPECT_EQ(VersionedData::Serialize(std::string(R"({"level":3,"name":"a\"b"})"), 1),
            R"({"Data":"{\"level\":3,\"name\":\"a\\\"b\"}","FormatVersion":1})");
  EXPECT_EQ(VersionedData::Serialize(std::nullopt, 2), R"({"Data":null,"FormatVersion":2})");
}

TEST_F(VersionedDataTest, members_are_read_by_name_with_defaults) {
  // Members come in reverse order after an unknown one whose nested array and object must be
  // passed over whole.
  auto read = VersionedData::Deserialize(R"({"Extra":[1,{"a":2}],"FormatVersion":7,"Data":"x"})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Data(), std::optional<std::string>("x"));
  EXPECT_EQ(read->FormatVersion(), 7);

  auto bare = VersionedData::Deserialize("{}");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Data(), std::nullopt);
  EXPECT_EQ(bare->FormatVersion(), 0);

  // Newlines, tabs, quotes and non-ASCII text must survive being escaped into a JSON string and
  // read back.
  auto roundTrip = VersionedData::Deserialize(VersionedData::Serialize(std::string("{\n\t\"é\":1}"), 1));
  ASSERT_TRUE(roundTrip);
  EXPECT_EQ(roundTrip->Data(), std::optional<std::string>("{\n\t\"é\":1}"));
  EXPECT_TRUE(errors->calls.empty());
}

TEST_F(VersionedDataTest, empty_text_gives_none_without_a_report) {
  EXPECT_FALSE(VersionedData::Deserialize(""));
  EXPECT_FALSE(VersionedData::Deserialize("null"));
  EXPECT_TRUE(errors->calls.empty());
}

TEST_F(VersionedDataTest, text_that_is_no_envelope_is_reported_once_and_gives_none) {
  // Each text fails at a different point: 4294967296 is a valid integer but above the 32-bit
  // maximum 2147483647, and the last two have text after the object and no closing brace.
  for (const char* text : {"not json", "[1,2]", R"({"Data":5})", R"({"FormatVersion":"1"})",
                           R"({"FormatVersion":4294967296})", R"({"Data":"x"} trailing)", R"({"Data":"x")"}) {
    // The recorder is shared by the whole loop, so it is emptied for the count of one to hold per
    // text.
    errors->calls.clear();
    EXPECT_FALSE(VersionedData::Deserialize(text)) << text;
    ASSERT_EQ(errors->calls.size(), 1u) << text;
    EXPECT_EQ(errors->calls[0].rfind("LogException(", 0), 0u) << errors->calls[0];
    EXPECT_NE(errors->calls[0].find(",Error in VersionedData Deserialize)"), std::string::npos) << errors->calls[0];
  }
}

}  // namespace
