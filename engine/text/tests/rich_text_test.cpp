/*
 * Checks the markup parser by its results: first the text left over for good and malformed markup,
 * then the styles, links and order of the runs. The parser needs no fonts or world, so these tests
 * call it directly.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace {

using engine::RichText;
using engine::TextRun;

// Runs a table of markup and expected text. A refused opening tag leaves the stack empty, which is
// why its closer stays visible as well.
TEST(RichText, known_tags_become_runs_and_everything_else_stays_text) {
  TextRun base;
  base.color = engine::Color::black();
  struct Case {
    const char* markup;
    const char* text;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"<b>bold</b> and <i>it</i>", "bold and it"},
      {"<color=#FF000080>red</color>", "red"},
      {"<color=red>r</color><size=30>big</size>", "rbig"},
      {"<link=\"id\">go</link>", "go"},
      {"a < b > c", "a < b > c"},               // not tags
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},  // bad colour: text, and its closer too
      {"<size=0>x</size>", "<size=0>x</size>"},
      {"</b>x", "</b>x"},                          // closes nothing
      {"<b>x</i></b>", "x</i>"},                   // crossing closer stays
      {"<b>unclosed", "unclosed"},
      {"<b", "<b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const RichText rich = RichText::Parse(c.markup, base);
    EXPECT_EQ(rich.text, c.text);
    // Walks the runs to prove they are contiguous: each must begin where the one before ended, and
    // the last must reach the end of the text.
    std::size_t at = 0;
    for (const TextRun& run : rich.runs) {
      EXPECT_EQ(run.begin, at);
      at = run.end;
    }
    EXPECT_EQ(at, rich.text.size());
  }
}

// One run per letter, a to e. The c sits inside both tags and must be bold and green, d is
// underlined and linked, and e shows that the closed tags no longer affect colour.
TEST(RichText, runs_carry_the_style_of_their_tags) {
  TextRun base;
  base.color = engine::Color::white();
  const RichText rich =
      RichText::Parse("a<b>b<color=#00FF00>c</color></b><u><link=\"x\">d</link></u><size=12>e</size>", base);
  ASSERT_EQ(rich.runs.size(), 5u);
  EXPECT_FALSE(rich.runs[0].bold);
  EXPECT_TRUE(rich.runs[1].bold);
  EXPECT_TRUE(rich.runs[2].bold);
  EXPECT_EQ(rich.runs[2].color, engine::Color::green());
  EXPECT_TRUE(rich.runs[3].underline);
  EXPECT_EQ(rich.runs[3].link, 0);
  EXPECT_EQ(rich.links, (std::vector<std::string>{"x"}));
  EXPECT_EQ(rich.runs[4].size, 12.f);
  EXPECT_EQ(rich.runs[4].color, engine::Color::white());
}

}  // namespace
