/*
 * Pins the exact address text that UrlBuilder makes from an endpoint, a call name and a
 * ParameterMap, and the insertion order of the map that this text relies on.
 */
#include <gtest/gtest.h>

#include "telemetry/tracking/url_builder.h"

using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::TrackingNull;
using Zintu::Tracking::UrlBuilder;

TEST(UrlBuilder, AnEmptyMapEndsTheAddressAfterTheQuestionMark) {
  EXPECT_EQ(UrlBuilder("host:8443/qmua/w").BuildUrl("x", {}), "https://host:8443/qmua/w/x/?");
}

TEST(UrlBuilder, ValuesAreEncodedAndKeysSentAsTheyAreInInsertionOrder) {
  // Covers the value kinds whose text is easy to get wrong: booleans become 1 and 0, the largest
  // 64-bit unsigned value must keep all its digits, and 0.8f must print as 0.8, not as the longer
  // decimal it becomes when widened to double.
  ParameterMap data{{"t", true},
                    {"f", false},
                    {"n", TrackingNull{}},
                    {"text", std::string("a b&c=d/é~")},
                    {"i", std::int32_t{-7}},
                    {"u", std::uint64_t{18446744073709551615u}},
                    {"dpi", 0.8f},
                    {"whole", 96.0f},
                    {"d", 0.1},
                    {"a key&x", std::string("v")}};
  EXPECT_EQ(UrlBuilder("h/p").BuildUrl("ev", data),
            "https://h/p/ev/?t=1&f=0&n=null&text=a%20b%26c%3Dd%2F%C3%A9~&i=-7&u=18446744073709551615&dpi=0.8&whole=96"
            "&d=0.1&a key&x=v");
}

TEST(ParameterMap, SettingAnExistingKeyKeepsItsPlace) {
  ParameterMap data{{"a", 1}, {"b", 2}};
  data.Set("a", std::string("again"));
  data.Set("c", 3);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.entries()[0].first, "a");
  EXPECT_EQ(data.TextOf("a"), "again");
  EXPECT_EQ(data.entries()[2].first, "c");
}
