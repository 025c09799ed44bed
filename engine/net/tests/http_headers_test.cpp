/*
 * Tests the header list and the URL escaping helpers without any network. Header names match
 * without regard to case, while fields keep their order and may repeat. ParseLine is fed one raw
 * line at a time and carries state between calls, because a status line clears earlier fields and
 * a folded line extends the last one.
 */
#include "engine/net/http_headers.h"

#include <gtest/gtest.h>

#include "engine/net/url_escape.h"

namespace engine {
namespace {

TEST(HttpHeaders, lookup_ignores_case_and_keeps_every_value_in_order) {
  HttpHeaders headers;
  headers.Add("Set-Cookie", "a=1");
  headers.Add("Content-Type", "text/plain");
  headers.Add("set-cookie", "b=2");
  EXPECT_EQ(headers.Get("SET-COOKIE"), "a=1");
  EXPECT_EQ(headers.GetAll("Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(headers.GetCombined("set-cookie"), "a=1, b=2");
  EXPECT_TRUE(headers.Contains("CONTENT-type"));
  EXPECT_FALSE(headers.Get("Content-Length"));
  EXPECT_FALSE(headers.GetCombined("Content-Length"));
}

TEST(HttpHeaders, set_replaces_all_fields_of_a_name_in_the_place_of_the_first) {
  HttpHeaders headers;
  headers.Add("A", "1");
  headers.Add("B", "2");
  headers.Add("a", "3");
  headers.Set("A", "4");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers.fields()[0], (HttpHeaders::Field{"A", "4"}));
  EXPECT_EQ(headers.fields()[1], (HttpHeaders::Field{"B", "2"}));
  headers.Add("b", "5");
  // The name refers to the very field that Set removes, as the list is now A, B, b and index 2 is
  // "b". Set must not read the name after dropping or moving that field. Remove is checked in the
  // same way below.
  headers.Set(headers.fields()[2].first, "6");  // a name taken from the fields themselves
  EXPECT_EQ(headers.GetAll("B"), (std::vector<std::string>{"6"}));
  EXPECT_TRUE(headers.Remove(headers.fields()[1].first));
  EXPECT_FALSE(headers.Contains("b"));
  headers.Add("B", "7");
  EXPECT_TRUE(headers.Remove("b"));
  EXPECT_FALSE(headers.Remove("b"));
  EXPECT_EQ(headers.size(), 1u);
}

TEST(HttpHeaders, parses_raw_lines_of_one_or_more_header_blocks) {
  HttpHeaders headers;
  // Feeds a redirect answer followed by the final one. The folded line joins its predecessor with
  // a single space, and the three malformed lines are dropped without ending the parse, which
  // leaves Content-Type, X-Folded and X-Empty.
  for (const char* line : {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "\r\n", "HTTP/2 200\r\n",
                           "Content-Type:  text/plain \r\n", "X-Folded: first\r\n", "\t second\r\n",
                           "no colon here\r\n", ": empty name\r\n", "Bad Name: v\r\n", "X-Empty:\r\n", "\r\n"}) {
    headers.ParseLine(line);
  }
  EXPECT_FALSE(headers.Contains("Location")) << "a new status line starts a new block";
  EXPECT_EQ(headers.Get("content-type"), "text/plain");
  EXPECT_EQ(headers.Get("X-Folded"), "first second");
  EXPECT_EQ(headers.Get("X-Empty"), "");
  EXPECT_EQ(headers.size(), 3u);
}

TEST(UrlEscape, escapes_all_but_unreserved_characters_and_round_trips) {
  EXPECT_EQ(UrlEscape("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(UrlEscape("a b&c=d/e?f+g%"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg%25");
  // Escaping works on bytes: this one UTF-8 character has two and becomes two sequences.
  EXPECT_EQ(UrlEscape("\xc3\xa4"), "%C3%A4");
  const std::string text = "key=v&al ue/\xc3\xa4+%";
  EXPECT_EQ(UrlUnescape(UrlEscape(text)), text);
}

TEST(UrlUnescape, decodes_percent_sequences_and_keeps_malformed_ones) {
  EXPECT_EQ(UrlUnescape("%2Fpath%2fx"), "/path/x");
  EXPECT_EQ(UrlUnescape("100%"), "100%");
  // Neither "%zz" nor the cut-off "%4" forms two hex digits, so both stay as they are.
  EXPECT_EQ(UrlUnescape("%zz%4"), "%zz%4");
  EXPECT_EQ(UrlUnescape("a+b"), "a+b");
  // A plus means a space only in form data, so that reading has to be asked for.
  EXPECT_EQ(UrlUnescape("a+b", true), "a b");
}

}  // namespace
}  // namespace engine
