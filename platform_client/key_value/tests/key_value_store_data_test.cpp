// The two envelope patterns of a bucket value, and the texts they refuse.
#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <regex>

#include "engine/runtime/int_parse.h"
#include "platform_client/key_value/vyx_key_value_store_data.h"

namespace {

// In the first form nothing skips blanks between the colon and the group, so row one keeps its
// leading space. The second form skips blanks before the data, but its greedy group keeps those
// before the brace, so row two ends in a space.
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

// The platform's patterns through std::regex, for short texts only (it recurses per character).
VyxKeyValueStoreData ByRegex(const std::string& text) {
  // The trailing part of the first pattern anchors the greedy group: it backs up from the line's
  // end to the last comma that a format_version member follows.
  static const std::regex dataFirst(R"(\s*\{\s*"data"\s*:(.*),\s*"format_version"\s*:\s*(\d*)\s*\}\s*)");
  static const std::regex versionFirst(R"(\s*\{\s*"format_version"\s*:(\d*),\s*"data"\s*:\s*(.*)\s*\}\s*)");
  VyxKeyValueStoreData out;
  for (int form = 0; form < 2; ++form) {
    std::sregex_iterator it(text.begin(), text.end(), form == 0 ? dataFirst : versionFirst), end;
    if (it == end) continue;
    std::smatch match = *it;
    // A second match disqualifies this form altogether, so two records in one text give no data
    // unless the other form matches exactly once.
    if (++it != end) continue;
    // The forms capture in opposite order: group 1 is the data in the first and the version in the
    // second.
    out.Data = match[form == 0 ? 1 : 2].str();
    std::int32_t version = 0;
    out.FormatVersion = engine::TryParseInt32(match[form == 0 ? 2 : 1].str(), version) ? version : 0;
    return out;
  }
  return out;
}

TEST(KeyValueStoreData, TheMatcherAgreesWithTheRegexOnGeneratedTexts) {
  const std::vector<std::string> seeds = {
      R"({"data": {"a":1}, "format_version": 3})", R"({"format_version":2, "data": [1,2] })",
      "{\n    \"format_version\":1,\n    \"data\":{\"consent\":3}\n}", R"({"data":1,"format_version":1},{"data":2,"format_version":2})",
      "{\"data\":\"a\nb\",\"format_version\":1}", "{\"format_version\":1,\"data\":\"x\"\n}\n{\"format_version\":2,\"data\":3}"};
  const std::string alphabet = "{}\":, \t\n\r,0123456789dataformat_version";
  // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
  std::minstd_rand random(20261227);
  int compared = 0;
  for (int round = 0; round < 40000; ++round) {
    std::string text = seeds[random() % seeds.size()];
    for (int edits = 1 + random() % 4; edits > 0; --edits) {
      // The position may equal the text's length, which insertion accepts as an append; erasing
      // and replacing need a character there and skip that round's edit.
      const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
      switch (random() % 4) {
        case 0: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        case 2: if (at < text.size()) text[at] = alphabet[random() % alphabet.size()]; break;
        default: text.insert(at, seeds[random() % seeds.size()].substr(0, random() % 24)); break;
      }
    }
    const VyxKeyValueStoreData mine(text), theirs = ByRegex(text);
    ASSERT_EQ(mine.Data, theirs.Data) << text;
    ASSERT_EQ(mine.FormatVersion, theirs.FormatVersion) << text;
    // Counts only rounds where the regex found data, so agreement on misses alone cannot pass the
    // test.
    compared += theirs.Data.has_value();
  }
  EXPECT_GT(compared, 1000);  // many of the texts still match
}

TEST(KeyValueStoreData, AnOversizedRecordTakesTheDefaultsWithoutMatching) {
  // The filler alone already has the maximum length, so the envelope around it pushes the whole
  // text over the limit.
  const std::string data(VyxKeyValueStoreData::MaxJsonLength, 'x');
  VyxKeyValueStoreData oversized("{\"data\":\"" + data + "\",\"format_version\":1}");
  EXPECT_EQ(oversized.Data, std::nullopt);
  EXPECT_EQ(oversized.FormatVersion, 0);
  // The longest accepted text still matches, without recursion.
  const std::string head = "{\"data\":\"", tail = "\",\"format_version\":1}";
  // The head has 9 characters and the tail 21, so the filler is 30 short of the limit and the
  // whole text lands exactly on it.
  const std::string fits(VyxKeyValueStoreData::MaxJsonLength - head.size() - tail.size(), 'y');
  VyxKeyValueStoreData longest(head + fits + tail);
  EXPECT_EQ(longest.Data, "\"" + fits + "\"");
  EXPECT_EQ(longest.FormatVersion, 1);
}

// This constructor takes the version and data text directly, without envelope matching; a data
// text that does not parse gives a null dictionary.
TEST(KeyValueStoreData, DictionaryParsesTheDataText) {
  VyxKeyValueStoreData record(1, R"({"k":"v"})");
  auto node = record.Dictionary();
  ASSERT_TRUE(node && node->AsDictionary());
  EXPECT_EQ(node->GetString("k", ""), "v");
  EXPECT_EQ(VyxKeyValueStoreData(1, "{").Dictionary(), nullptr);
}

}  // namespace
