// The two envelope patterns of a bucket value, and the texts they refuse.
#include <gtest/gtest.h>

#include "platform_client/key_value/vyx_key_value_store_data.h"

namespace {

TEST(KeyValueStoreData, ReadsExactlyOneMatchOfEitherEnvelopeForm) {
  struct Case {
    std::string json;
    std::optional<std::string> data;
    int formatVersion;
  } cases[] = {
      {R"({"data": {"a":1}, "format_version": 3})", R"( {"a":1})", 3},
      {R"({"format_version":2, "data": [1,2] })", "[1,2] ", 2},
      {"  {\n  \"data\":\"x\",\n  \"format_version\": 7\n}\n", R"("x")", 7},
      // The greedy group runs to the last comma that the tail accepts.
      {R"({"data":{"a":1,"b":2},"format_version":1})", R"({"a":1,"b":2})", 1},
      {R"({"data":1,"format_version":})", "1", 0},                         // empty digits read as 0
      {R"({"data":1,"format_version":99999999999})", "1", 0},              // out of range reads as 0
      {"{\"data\":1,\"format_version\":1}\n{\"data\":2,\"format_version\":2}", std::nullopt, 0},  // two matches
      {"{\"data\":\"line\nbreak\",\"format_version\":1}", std::nullopt, 0},  // "." stops at the line end
      {R"({"format_version":1})", std::nullopt, 0},
      {"", std::nullopt, 0},
      {"not json", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    VyxKeyValueStoreData record(c.json);
    EXPECT_EQ(record.Data, c.data) << c.json;
    EXPECT_EQ(record.FormatVersion, c.formatVersion) << c.json;
  }
}

TEST(KeyValueStoreData, AnOversizedRecordTakesTheDefaultsWithoutMatching) {
  const std::string data(VyxKeyValueStoreData::MaxJsonLength, 'x');
  VyxKeyValueStoreData oversized("{\"data\":\"" + data + "\",\"format_version\":1}");
  EXPECT_EQ(oversized.Data, std::nullopt);
  EXPECT_EQ(oversized.FormatVersion, 0);
  // The longest accepted text still matches (and does not exhaust the stack).
  const std::string head = "{\"data\":\"", tail = "\",\"format_version\":1}";
  const std::string fits(VyxKeyValueStoreData::MaxJsonLength - head.size() - tail.size(), 'y');
  VyxKeyValueStoreData longest(head + fits + tail);
  EXPECT_EQ(longest.Data, "\"" + fits + "\"");
  EXPECT_EQ(longest.FormatVersion, 1);
}

TEST(KeyValueStoreData, DictionaryParsesTheDataText) {
  VyxKeyValueStoreData record(1, R"({"k":"v"})");
  auto node = record.Dictionary();
  ASSERT_TRUE(node && node->AsDictionary());
  EXPECT_EQ(node->GetString("k", ""), "v");
  EXPECT_EQ(VyxKeyValueStoreData(1, "{").Dictionary(), nullptr);
}

}  // namespace
