// Metadata normalisation and the breadcrumb ring.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "telemetry/error_reporting/breadcrumbs.h"
#include "telemetry/error_reporting/meta_data.h"

namespace EA = Zintu::Services::ErrorAnalytics;

namespace {

// Pins how metadata values become JSON under a limit of 1500 characters, and how the breadcrumb
// ring drops its oldest entries. The metadata tests fill a MetaData, normalise it once and look
// entries up by key. JsonOf answers "<absent>" for a missing key, which is not valid JSON and so
// cannot be mistaken for a value.
std::string JsonOf(const std::vector<EA::NormalisedMetaEntry>& entries, const std::string& key) {
  for (const auto& e : entries)
    if (e.key == key) return e.json;
  return "<absent>";
}

TEST(MetaDataNormalisation, small_values_stay_as_written_in_key_order) {
  EA::MetaData meta;
  meta.Set("b", "text");
  meta.Set("a", EA::MetaValue::Of(std::vector<int>{1, 2}));
  // Replaces the text but keeps the place of the first Set, so b still comes out before a.
  meta.Set("b", "replaced in place");
  auto out = EA::NormaliseMetaData(meta);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, "b");
  EXPECT_EQ(out[0].json, "\"replaced in place\"");
  EXPECT_EQ(out[1].json, "[1,2]");
}

TEST(MetaDataNormalisation, oversized_values_are_cut_or_dropped_and_listed_under_the_overflow_key) {
  EA::MetaData meta;
  meta.Set("long", std::string(2000, 'x'));
  meta.Set("kept", "short");
  // Written out this takes 1000 digits, 999 commas and 2 brackets, 2001 characters. A cut array
  // would not be valid JSON, so the key is dropped.
  meta.Set("big", EA::MetaValue::Of(std::vector<int>(1000, 7)));
  // 1497 characters: 1499 with its quotes, 1501 inside the array, so it is cut as well.
  meta.Set("edge", std::string(1497, 'e'));
  // 1495 + 2 quotes + 2 brackets = 1499, just within the limit.
  meta.Set("fits", std::string(1495, 'f'));
  auto out = EA::NormaliseMetaData(meta);
  EXPECT_EQ(JsonOf(out, "long"), "\"" + std::string(1500, 'x') + "\"");
  EXPECT_EQ(JsonOf(out, "big"), "<absent>");
  // Listed as cut although nothing is lost: the cut keeps 1500 characters and the text has 1497.
  EXPECT_EQ(JsonOf(out, "edge"), "\"" + std::string(1497, 'e') + "\"");
  EXPECT_EQ(JsonOf(out, "fits"), "\"" + std::string(1495, 'f') + "\"");
  EXPECT_EQ(JsonOf(out, "__SDK_EA_overflow_error"),
            "\"The following keys were truncated/removed because their values were too large: long big edge \"");
  EXPECT_EQ(out.back().key, "__SDK_EA_overflow_error");
}

TEST(MetaDataNormalisation, a_value_that_cannot_be_written_becomes_the_failure_text) {
  EA::MetaData meta;
  meta.Set("broken", EA::MetaValue::FromWriter([]() -> std::string { throw std::runtime_error("cycle found"); }));
  auto out = EA::NormaliseMetaData(meta);
  EXPECT_EQ(JsonOf(out, "broken"), "\"ErrorAnalytics: Failed to serialize object: cycle found\"");
}

TEST(MetaDataNormalisation, a_cut_never_splits_a_character) {
  EA::MetaData meta;
  std::string wide;
  for (int i = 0; i < 1600; ++i) wide += "\xC3\xA9";  // é
  meta.Set("wide", wide);
  auto json = JsonOf(EA::NormaliseMetaData(meta), "wide");
  // Two quotes and 1500 characters of two bytes: the limit counts characters, not bytes.
  EXPECT_EQ(json.size(), 2u + 1500u * 2u);
}

TEST(BreadcrumbRing, holds_the_newest_entries_oldest_first) {
  EA::Breadcrumbs ring(50);
  // One more than fits, so "crumb 1" is pushed out.
  for (int i = 1; i <= 51; ++i) ring.Add("crumb " + std::to_string(i));
  auto snapshot = ring.Snapshot();
  ASSERT_EQ(snapshot.size(), 50u);
  EXPECT_EQ(snapshot.front(), "crumb 2");
  EXPECT_EQ(snapshot.back(), "crumb 51");

  EA::Breadcrumbs none(0);  // taken as one
  none.Add("a");
  none.Add("b");
  EXPECT_EQ(none.Snapshot(), std::vector<std::string>{"b"});
}

}  // namespace
