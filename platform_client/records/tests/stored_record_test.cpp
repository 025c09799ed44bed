/*
 * Pins the two text forms of a stored record: the line-based metadata header and the JSON
 * envelope. The VyxMetaData tests cover writing, parsing and repeated keys, the VyxRichData test
 * covers metadata shared between a record and its maker, and the VyxDataHelper tests feed
 * envelopes back in. Exact strings are compared, so a change in spacing, key order or line ends
 * shows up here as a format change.
 */
#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "platform_client/records/service_log_recorder.h"
#include "platform_client/records/vyx_data_helper.h"
#include "platform_client/records/vyx_meta_data.h"
#include "platform_client/records/vyx_rich_data.h"

namespace {

TEST(VyxMetaData, serializes_the_header_with_pairs_in_insertion_order_and_the_version_last) {
  VyxMetaData meta(-1);
  meta.Add("zeta", "1");
  meta.Add("alpha", "two words");
  meta.SetSignature("0123456789abcdef0123456789abcdef");
  // The count line is 4: zeta, alpha and signature, plus the format version. zeta stays ahead of
  // alpha because pairs aren't sorted.
  EXPECT_EQ(meta.Serialize(),
            "QPX_META_DATA_V1\n4\nzeta:1\nalpha:two words\nsignature:0123456789abcdef0123456789abcdef\n"
            "formatVersion:-1\n");
  EXPECT_EQ(meta.ToString(), "zeta:1\nalpha:two words\nsignature:0123456789abcdef0123456789abcdef\nformatVersion:-1\n");
  meta.SetSignature("new");  // replaces in place
  // Index 2 is where the signature was first added; a replacement must not move it to the end.
  EXPECT_EQ(meta.Data()[2], (VyxMetaData::Pair{"signature", "new"}));
  EXPECT_EQ(meta.Signature(), "new");
  EXPECT_EQ(VyxMetaData(3).Signature(), std::nullopt);
  EXPECT_EQ(VyxMetaData(3).Serialize(), "QPX_META_DATA_V1\n1\nformatVersion:3\n");
}

TEST(VyxMetaData, parsing_keeps_only_lines_of_exactly_two_parts) {
  struct Case {
    const char* text;
    bool parses;
    std::int32_t version;
    std::vector<VyxMetaData::Pair> pairs;
  };
  // The tag and count lines of the header hold no ":", so the parser passes over them like any
  // other line that isn't a pair. A text with pairs but no version line keeps -1, while an
  // unreadable version gives 0.
  const Case cases[] = {
      {"a:1\nformatVersion:7\n", true, 7, {{"a", "1"}}},
      {"QPX_META_DATA_V1\n2\nk:v\nformatVersion: -12 \n", true, -12, {{"k", "v"}}},
      {"url:http://x\nformatVersion:+4", true, 4, {}},  // a value holding ":" is skipped
      {"formatVersion:abc\n", true, 0, {}},             // not a number gives 0
      {"formatVersion:99999999999\n", true, 0, {}},     // out of range too
      {"a:\n:b\n", true, -1, {{"a", ""}, {"", "b"}}},
      {"", false, 0, {}},
      {"no pairs here\n\n1\n", false, 0, {}},
  };
  for (const auto& c : cases) {
    auto meta = VyxMetaData::TryCreateFromString(c.text);
    ASSERT_EQ(meta != nullptr, c.parses) << c.text;
    // Rows that don't parse end here, so their version and pairs columns aren't checked.
    if (!meta) continue;
    EXPECT_EQ(meta->FormatVersion(), c.version) << c.text;
    EXPECT_EQ(meta->Data(), c.pairs) << c.text;
  }
}

TEST(VyxMetaData, a_repeated_key_is_an_argument_error) {
  // The second "a" reaches Add inside the parser, and the exception passes through to the caller.
  EXPECT_THROW(VyxMetaData::TryCreateFromString("a:1\na:2\n"), engine::ArgumentException);
  VyxMetaData meta(1);
  meta.Add("a", "1");
  EXPECT_THROW(meta.Add("a", "2"), engine::ArgumentException);
}

TEST(VyxRichData, shares_metadata_it_was_made_with_and_keeps_the_version_there) {
  auto meta = std::make_shared<VyxMetaData>(2);
  VyxRichData record("abc", meta);
  // The record and meta point to one object, so a change made through either is seen through both.
  record.MetaData().SetSignature("s");
  EXPECT_EQ(meta->Signature(), "s");
  record.SetFormatVersion(5);
  EXPECT_EQ(meta->FormatVersion(), 5);
  // The count is 2 for signature and version, and "abc" follows the header's last line feed
  // directly.
  EXPECT_EQ(record.Serialize(), "QPX_META_DATA_V1\n2\nsignature:s\nformatVersion:5\nabc");
  EXPECT_THROW(VyxRichData("x", std::shared_ptr<VyxMetaData>()), engine::ArgumentNullException);
  const IVyxData& data = record;
  EXPECT_EQ(data.Data(), "abc");
  EXPECT_EQ(data.FormatVersion(), 5);
}

TEST(VyxDataHelper, the_envelope_round_trips_and_reads_any_object_with_the_two_keys) {
  VyxRichData record(R"({"b":[1,2],"a":"x"})", 1);
  EXPECT_EQ(record.ToString(), "{\n    \"format_version\":1,\n    \"data\":{\"b\":[1,2],\"a\":\"x\"}\n}");
  VyxRichData back = VyxDataHelper::TryCreateFromJson(record.ToString());
  // The data is parsed and written again on the way back, yet "b" stays before "a".
  EXPECT_EQ(back.Data(), R"({"b":[1,2],"a":"x"})");
  EXPECT_EQ(back.FormatVersion(), 1);

  struct Case {
    const char* json;
    std::optional<std::string> data;
    std::int32_t version;
  };
  // A string value keeps its quotes because data is returned as JSON text. A quoted "2" and 2.5
  // aren't integers, and 4294967296 doesn't fit 32 bits, so all three leave -1; the last still
  // yields its data 7. Empty text gives the default record.
  const Case cases[] = {
      {R"({"data": "text", "format_version": 4, "other": 1})", "\"text\"", 4},
      {R"({"format_version":"2","data":{ "k" : 1 }})", R"({"k":1})", -1},
      {R"({"format_version":2.5,"data":null})", std::nullopt, -1},
      {R"({"format_version":4294967296,"data":7})", "7", -1},
      {R"({})", std::nullopt, -1},
      {"", std::nullopt, -1},
  };
  for (const auto& c : cases) {
    VyxRichData read = VyxDataHelper::TryCreateFromJson(c.json);
    EXPECT_EQ(read.Data(), c.data) << c.json;
    EXPECT_EQ(read.FormatVersion(), c.version) << c.json;
  }
  // A record without data still writes JSON.
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(VyxRichData(std::nullopt, 3).ToString()).FormatVersion(), 3);
}

TEST(VyxDataHelper, text_that_is_no_json_object_is_logged_and_gives_the_empty_record) {
  ServiceLogRecorder log;
  // Three different failures: text that isn't JSON, valid JSON of the wrong kind, and an object
  // cut off in the middle.
  for (const char* text : {"not json", "[1,2]", "{\"data\":"}) {
    // Emptied per text so that the count of one below applies to this text alone.
    log.Clear();
    VyxRichData read = VyxDataHelper::TryCreateFromJson(text);
    EXPECT_EQ(read.Data(), std::nullopt) << text;
    EXPECT_EQ(read.FormatVersion(), -1) << text;
    auto errors = log.Lines(Utilities::SeverityId::Error);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].rfind("Couldn't deserialize json : ", 0), 0u) << errors[0];
  }
}

}  // namespace
