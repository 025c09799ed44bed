/*
 * Lays out real text with the installed fonts and checks what comes out: lines, quads, links,
 * sizes and emitted vertices. Expected widths are mostly measured first with TextLayout::Measure
 * and then used to build rectangles that just fit or just fail to, so the tests do not hard-code
 * font metrics. The later tests cover allocation, the atlas restarting under live layouts, the
 * world's shared library and a drawn specimen. DejaVu Sans and fonts with Arabic and Devanagari
 * must be installed.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/test_world.h"
#include "engine/render/draw_list.h"
#include "engine/render/png_codec.h"
#include "engine/render/software_rasterizer.h"
#include "engine/testing/allocation_counter.h"
#include "engine/text/font_library.h"

namespace {

using engine::Rect;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextSettings;

// "سلام" (peace) and "مرحبا بالعالم" (hello, world).
constexpr const char* kSalam = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";
constexpr const char* kHelloWorldArabic =
    "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85";

// GoogleTest makes a new fixture for every test, so each one starts with its own library, an empty
// atlas and generation 0. The library is a member and thus outlives the layouts, which are locals
// of the test bodies.
class TextLayoutTest : public ::testing::Test {
 protected:
  // The remaining fields keep their defaults, and the tests depend on these: lines wrap, lines
  // that do not fit are cut off, and markup is read.
  TextSettings Settings(float size = 20.f) {
    TextSettings s;
    s.fontSize = size;
    s.color = engine::Color::white();
    return s;
  }
  // The left edge of the drawn quads, not of the line box. Without quads the result stays
  // infinite, which fails a comparison with a real edge.
  float MinX(const TextLayout& layout) {
    float x = INFINITY;
    for (const auto& q : layout.quads()) x = std::min(x, q.rect.xMin());
    return x;
  }
  float MaxX(const TextLayout& layout) {
    float x = -INFINITY;
    for (const auto& q : layout.quads()) x = std::max(x, q.rect.xMax());
    return x;
  }
  engine::FontLibrary fonts;
};

TEST_F(TextLayoutTest, lines_wrap_at_word_breaks_and_paragraphs) {
  TextLayout layout(&fonts);
  // Measured at infinite width so nothing wraps. The two extra pixels given to the rectangle below
  // keep "aaa bbb" on one line despite rounding, while "ccc" still has no room.
  const float word = TextLayout::Measure("aaa bbb", Settings(), INFINITY, &fonts).x;
  layout.Build("aaa bbb ccc\nd", Settings(), Rect(0, 0, word + 2.f, 200));
  // The space at the wrap is gone, and the written line break shows up just like the wrapped one.
  EXPECT_EQ(layout.VisualText(), U"aaa bbb\nccc\nd");
  EXPECT_EQ(layout.lineCount(), 3);
  EXPECT_FALSE(layout.truncated());

  // A word longer than the line is cut between letters; overflow keeps one line.
  layout.Build("abcdefghijklmnop", Settings(), Rect(0, 0, 60, 200));
  // There is no space to wrap at, so more than one line proves the cut inside the word.
  EXPECT_GT(layout.lineCount(), 1);
  auto overflow = Settings();
  overflow.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  layout.Build("aaa bbb ccc", overflow, Rect(0, 0, 10, 200));
  EXPECT_EQ(layout.lineCount(), 1);
  // The preferred width reports what the text needs, not the ten pixels it was given.
  EXPECT_GT(layout.preferredWidth(), 10.f);
}

// Column and row count from the left and the top, 0 to 2. Layout space has y upwards, so the top
// row is compared with yMax.
TEST_F(TextLayoutTest, alignment_places_lines_in_the_rectangle) {
  TextLayout layout(&fonts);
  const Rect rect(100, 50, 300, 100);
  struct Case {
    TextAnchor anchor;
    int column, row;
  };
  for (const Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                       Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::UpperRight, 2, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    auto s = Settings();
    s.alignment = c.anchor;
    layout.Build("Level 12", s, rect);
    // Quads enclose the ink, which starts a little inside the pen position and the line box. That
    // explains the tolerances, wider vertically because of the space lines keep above and below
    // letters.
    const float left = MinX(layout), right = MaxX(layout);
    float top = -INFINITY, bottom = INFINITY;
    for (const auto& q : layout.quads()) top = std::max(top, q.rect.yMax()), bottom = std::min(bottom, q.rect.yMin());
    if (c.column == 0) {
      EXPECT_NEAR(left, rect.xMin(), 3.f);
    }
    if (c.column == 1) {
      EXPECT_NEAR((left + right) * 0.5f, rect.center().x, 2.f);
    }
    if (c.column == 2) {
      EXPECT_NEAR(right, rect.xMax(), 3.f);
    }
    if (c.row == 0) {
      EXPECT_NEAR(top, rect.yMax(), 8.f);
    }
    if (c.row == 1) {
      EXPECT_NEAR((top + bottom) * 0.5f, rect.center().y, 4.f);
    }
    if (c.row == 2) {
      EXPECT_NEAR(bottom, rect.yMin(), 8.f);
    }
    // Wherever the anchor puts the text, it must not stick out of the rectangle by more than half
    // a pixel.
    EXPECT_TRUE(top <= rect.yMax() + 0.5f && bottom >= rect.yMin() - 0.5f);
  }
}

TEST_F(TextLayoutTest, arabic_is_joined_and_reads_right_to_left) {
  TextLayout layout(&fonts);
  layout.Build(kSalam, Settings(), Rect(0, 0, 300, 50));
  // Seen initial, lam-alef final ligature, meem isolated; shown right to left.
  EXPECT_EQ(layout.VisualText(), (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
  // Four letters were written but three quads are drawn, since lam and alef share one ligature
  // glyph.
  EXPECT_EQ(layout.quads().size(), 3u);

  // The first letter written is the rightmost one drawn.
  layout.Build(std::string("<link=\"first\">\xd8\xb3</link>\xd9\x84\xd8\xa7\xd9\x85"), Settings(), Rect(0, 0, 300, 50));
  // The tag boundary falls inside a joined word, yet the link must still get one rectangle, at the
  // right end of the line.
  ASSERT_EQ(layout.links().size(), 1u);
  ASSERT_EQ(layout.links()[0].rects.size(), 1u);
  EXPECT_NEAR(layout.links()[0].rects[0].xMax(), MaxX(layout), 2.f);

  // Latin inside an Arabic paragraph keeps its own order; the paragraph reads right to left.
  layout.Build(std::string(kHelloWorldArabic) + " ABC", Settings(), Rect(0, 0, 400, 50));
  const std::u32string visual = layout.VisualText();
  // VisualText lists characters from left to right as drawn. In a right-to-left paragraph the text
  // written last, ABC, ends up leftmost, with its own letters in normal order.
  EXPECT_EQ(visual.substr(0, 3), U"ABC");
  EXPECT_EQ(visual.back(), 0xFEE3u);  // the first letter, meem initial, at the right end
}

TEST_F(TextLayoutTest, every_wrapped_line_of_a_right_to_left_paragraph_reads_as_its_words_alone) {
  // "مرحبا", "بالعالم", "سلام": one word a line, after a left-to-right paragraph.
  const std::string words[] = {"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
                               "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85", kSalam};
  TextLayout layout(&fonts);
  std::u32string expected = U"Hello";
  float widest = 0.f;
  for (const std::string& word : words) {
    // Each word is laid out alone in ample width to obtain its shaped, visual form; these forms,
    // joined by line breaks, are the expected result.
    layout.Build(word, Settings(), Rect(0, 0, 1000, 50));
    expected += U'\n' + layout.VisualText();
    widest = std::max(widest, layout.preferredWidth());
  }
  auto s = Settings();
  // Four lines are taller than the 50 pixel box, and cut lines would be missing from VisualText.
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  // The width has room for the widest single word but not for two. The leading "Hello" makes the
  // first paragraph left-to-right, so the second must find its own direction.
  layout.Build("Hello\n" + words[0] + " " + words[1] + " " + words[2], s, Rect(0, 0, widest + 2.f, 50));
  EXPECT_EQ(layout.lineCount(), 4);
  EXPECT_EQ(layout.VisualText(), expected);
}

TEST_F(TextLayoutTest, links_are_found_by_their_rectangles_on_every_line) {
  TextLayout layout(&fonts);
  layout.Build("Tap <link=\"more\"><u>here</u></link> now", Settings(), Rect(0, 0, 400, 40));
  ASSERT_EQ(layout.links().size(), 1u);
  EXPECT_EQ(layout.links()[0].id, "more");
  const Rect box = layout.links()[0].rects.at(0);
  const engine::TextLink* hit = layout.LinkAt(box.center());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->id, "more");
  // One pixel from the left lies in "Tap", outside the link, though at the same height.
  EXPECT_EQ(layout.LinkAt({1.f, box.center().y}), nullptr);
  // The underline is a solid bar under the link's letters.
  const auto bars = std::count_if(layout.quads().begin(), layout.quads().end(),
                                  [](const engine::TextQuad& q) { return q.texture == nullptr; });
  EXPECT_EQ(bars, 1);

  // Wide enough for "Tap here and" but not for "there", so the link continues on a second line and
  // needs one rectangle on each.
  const float narrow = TextLayout::Measure("Tap here and", Settings(), INFINITY, &fonts).x + 1.f;
  layout.Build("Tap <link=\"x\">here and there</link>", Settings(), Rect(0, 0, narrow, 200));
  EXPECT_EQ(layout.links()[0].rects.size(), 2u);
}

TEST_F(TextLayoutTest, missing_glyphs_come_from_fallback_fonts_or_show_a_box) {
  auto primary = fonts.DefaultFont();
  ASSERT_EQ(primary->familyName(), "DejaVu Sans");
  // U+0915 is a Devanagari letter that the default font lacks, so the answer must be another font
  // that does have it.
  const engine::Font* devanagari = fonts.FontFor(*primary, U'\u0915');
  ASSERT_NE(devanagari, nullptr);
  EXPECT_NE(devanagari, primary.get());
  EXPECT_TRUE(devanagari->HasCharacter(U'\u0915'));
  EXPECT_EQ(fonts.FontFor(*primary, U'\u0378'), nullptr);  // unassigned: no font has it

  TextLayout layout(&fonts);
  layout.Build("\xe0\xa4\x95\xcd\xb8", Settings(), Rect(0, 0, 200, 50));  // ka, then the unassigned one
  // One quad for the fallback glyph and one for the replacement box. Both need a texture, because
  // the box is an atlas image like any glyph and not a solid bar.
  ASSERT_EQ(layout.quads().size(), 2u);
  for (const auto& q : layout.quads()) {
    EXPECT_NE(q.texture, nullptr);
    EXPECT_GT(q.rect.width, 1.f);
  }
}

TEST_F(TextLayoutTest, best_fit_picks_the_largest_size_that_fits) {
  TextLayout layout(&fonts);
  auto s = Settings();
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 8;
  s.resizeTextMaxSize = 60;
  const Rect rect(0, 0, 200, 60);
  layout.Build("A rather long sentence that needs several lines", s, rect);
  const float fitted = layout.fontSizeUsed();
  EXPECT_LT(fitted, 60.f);
  // The result must stay within the range from 8 to 60 and below its upper end, otherwise the text
  // would not have been shrunk at all.
  EXPECT_GE(fitted, 8.f);
  EXPECT_LE(layout.preferredHeight(), rect.height);
  EXPECT_FALSE(layout.truncated());
  // One size up would not fit.
  auto bigger = s;
  // Best fit is switched off to force the next size. It must be too tall for the rectangle, which
  // shows that the size found was the largest and not merely one that fits.
  bigger.resizeTextForBestFit = false;
  bigger.fontSize = fitted + 1.f;
  TextLayout check(&fonts);
  check.Build("A rather long sentence that needs several lines", bigger, rect);
  EXPECT_GT(check.preferredHeight(), rect.height);

  // The same layout is used again, so a short text must be able to grow past the size fitted for
  // the long one.
  layout.Build("Hi", s, rect);
  EXPECT_LE(layout.preferredHeight(), rect.height);
  EXPECT_GT(layout.fontSizeUsed(), 30.f);
}

// Overflow means that a word was broken or that lines pass the rectangle, whether they are cut off
// or drawn beyond it. Wrapping at a space does not count.
TEST_F(TextLayoutTest, overflow_is_reported_when_the_text_does_not_fit_its_rectangle) {
  // The size of one line, from which the rectangles are derived: 0.7 of the width is too narrow
  // for the number, and 1.2 line heights hold one line but not two. Three line heights leave room
  // below, so there only a broken word can raise the flag.
  const engine::Vector2 one = TextLayout::Measure("112,820", Settings(), INFINITY, &fonts);
  auto wide = Settings();
  wide.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  auto tall = Settings();
  tall.verticalOverflow = engine::VerticalWrapMode::Overflow;
  struct Case {
    const char* what;
    const char* text;
    TextSettings settings;
    Rect rect;
    bool overflowed;
  } cases[] = {
      {"fits on one line", "112,820", Settings(), Rect(0, 0, one.x + 2.f, one.y + 2.f), false},
      {"wraps at a space within the box", "aaa bbb", Settings(), Rect(0, 0, one.x, 3.f * one.y), false},
      {"a number broken inside", "112,820", Settings(), Rect(0, 0, one.x * 0.7f, 3.f * one.y), true},
      {"lines cut at the bottom", "one\ntwo", Settings(), Rect(0, 0, one.x, one.y * 1.2f), true},
      {"one line past the right side", "112,820", wide, Rect(0, 0, one.x * 0.7f, one.y + 2.f), true},
      {"lines past the bottom", "one\ntwo", tall, Rect(0, 0, one.x, one.y * 1.2f), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLayout layout(&fonts);
    layout.Build(c.text, c.settings, c.rect);
    EXPECT_EQ(layout.overflowed(), c.overflowed);
  }
}

TEST_F(TextLayoutTest, best_fit_shrinks_a_number_rather_than_breaking_it) {
  auto s = Settings(40.f);
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 10;
  s.resizeTextMaxSize = 40;
  const engine::Vector2 at40 = TextLayout::Measure("112,820", Settings(40.f), INFINITY, &fonts);
  // Two lines' height would let the number wrap at size 40: best fit must still shrink it.
  TextLayout layout(&fonts);
  // At 0.8 of the width measured for size 40, the number should fit on one line at roughly size
  // 32, well above the minimum of 10.
  layout.Build("112,820", s, Rect(0, 0, at40.x * 0.8f, at40.y * 2.5f));
  EXPECT_EQ(layout.lineCount(), 1);
  EXPECT_LT(layout.fontSizeUsed(), 40.f);
  EXPECT_FALSE(layout.overflowed());
}

TEST_F(TextLayoutTest, truncation_drops_lines_below_the_rectangle) {
  TextLayout layout(&fonts);
  const float line = TextLayout::Measure("x", Settings(), INFINITY, &fonts).y;
  // One and a half line heights hold a single whole line; the second would be cut through and is
  // dropped.
  layout.Build("one\ntwo\nthree", Settings(), Rect(0, 0, 200, line * 1.5f));
  // Dropped lines still count here, while VisualText contains only the ones that are kept.
  EXPECT_EQ(layout.lineCount(), 3);
  EXPECT_TRUE(layout.truncated());
  EXPECT_EQ(layout.VisualText(), U"one");
  auto overflow = Settings();
  overflow.verticalOverflow = engine::VerticalWrapMode::Overflow;
  layout.Build("one\ntwo\nthree", overflow, Rect(0, 0, 200, line * 1.5f));
  EXPECT_EQ(layout.VisualText(), U"one\ntwo\nthree");
  // The full height is reported even though the rectangle has room for half of it.
  EXPECT_NEAR(layout.preferredHeight(), 3.f * line, 0.5f);
}

// Measured alone, the letters have no neighbour to be kerned with, so their sum is the width
// without kerning. The pair must be more than one pixel narrower.
TEST_F(TextLayoutTest, kerning_pulls_pairs_together) {
  const float pair = TextLayout::Measure("AV", Settings(40.f), INFINITY, &fonts).x;
  const float apart = TextLayout::Measure("A", Settings(40.f), INFINITY, &fonts).x +
                      TextLayout::Measure("V", Settings(40.f), INFINITY, &fonts).x;
  EXPECT_LT(pair, apart - 1.f);
}

TEST_F(TextLayoutTest, rich_runs_change_size_colour_and_boldness) {
  TextLayout layout(&fonts);
  layout.Build("a<size=40>b</size><color=#ff0000>c</color>", Settings(), Rect(0, 0, 300, 80));
  ASSERT_EQ(layout.quads().size(), 3u);
  // A b is taller than an a even at the same size, so a plain greater-than would prove nothing;
  // the factor makes the size tag responsible.
  EXPECT_GT(layout.quads()[1].rect.height, layout.quads()[0].rect.height * 1.5f);
  EXPECT_EQ(layout.quads()[2].color, engine::Color::red());
  const float plain = TextLayout::Measure("Bold", Settings(), INFINITY, &fonts).x;
  const float bold = TextLayout::Measure("<b>Bold</b>", Settings(), INFINITY, &fonts).x;
  // This holds with a bold font file and with synthetic bold, where GlyphAtlas::Get adds one pixel
  // of advance per letter at 20 pixels.
  EXPECT_GT(bold, plain);
  auto noRich = Settings();
  noRich.richText = false;
  layout.Build("<b>x</b>", noRich, Rect(0, 0, 300, 80));
  // With markup turned off, the tags are laid out as ordinary characters.
  EXPECT_EQ(layout.VisualText(), U"<b>x</b>");
}

TEST_F(TextLayoutTest, glyphs_land_on_whole_pixels_and_rebuilds_allocate_nothing) {
  TextLayout layout(&fonts);
  auto s = Settings(18.f);
  layout.Build("Crisp text 123", s, Rect(0, 0, 300, 40));
  engine::DrawList list;
  list.Reset(320, 60);
  // The offsets are fractional on purpose: with 10.37 and 50.61, whole vertices can only come from
  // rounding when the text is emitted. The -1 flips y for a target whose rows run downwards.
  layout.Emit(list, engine::Affine2D{1.f, 0.f, 0.f, -1.f, 10.37f, 50.61f});
  ASSERT_FALSE(list.vertices().empty());
  for (const auto& v : list.vertices()) {
    EXPECT_EQ(v.x, std::round(v.x));
    EXPECT_EQ(v.y, std::round(v.y));
  }

  // The first Build has already filled the atlas and grown the buffers, so counting starts here
  // and covers repeated work only.
  const long long before = engine::AllocationCount();
  for (int i = 0; i < 10; ++i) layout.Build("Crisp text 123", s, Rect(0, 0, 300, 40));
  EXPECT_EQ(engine::AllocationCount() - before, 0);

  // A counting score with a link, once its glyphs exist, changes without allocating either.
  const char* scores[] = {"<link=\"s\">Score 1200</link>", "<link=\"s\">Score 1210</link>", "<link=\"s\">Score 1220</link>"};
  // Every score is built once before counting, so all digits are rasterized. The counted loop then
  // changes the text each time, which an unchanged text could not test.
  for (const char* score : scores) layout.Build(score, s, Rect(0, 0, 300, 40));
  const long long counting = engine::AllocationCount();
  for (int i = 0; i < 30; ++i) layout.Build(scores[i % 3], s, Rect(0, 0, 300, 40));
  EXPECT_EQ(engine::AllocationCount() - counting, 0);
}

TEST_F(TextLayoutTest, the_glyph_atlas_stays_bounded_and_old_layouts_stay_safe) {
  TextLayout early(&fonts);
  early.Build("Hold", Settings(), Rect(0, 0, 200, 40));
  auto emitted = [&](const TextLayout& layout) {
    engine::DrawList list;
    list.Reset(200, 40);
    layout.Emit(list, engine::Affine2D{});
    // A quad is two triangles, thus six indices; "Hold" gives four quads.
    return list.indices().size() / 6;
  };
  EXPECT_EQ(emitted(early), 4u);

  // Huge glyphs at ever new sizes fill page after page until the atlas starts over twice.
  engine::GlyphAtlas& atlas = fonts.atlas();
  TextLayout filler(&fonts);
  auto s = Settings();
  s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  // Every size is a new key for all 36 characters, so the pages fill quickly. The lower bound ends
  // the loop if the atlas should never start over, and the check after it then fails.
  for (int size = 500; atlas.generation() < 1 && size > 300; --size) {
    s.fontSize = static_cast<float>(size);
    filler.Build("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", s, Rect(0, 0, 100, 100));
    ASSERT_LE(atlas.pageCount(), engine::GlyphAtlas::kMaxPages);
  }
  ASSERT_EQ(atlas.generation(), 1u);
  EXPECT_EQ(emitted(early), 4u);  // its pages are kept for one more generation
  // Begins below the sizes used by the first loop, so no glyph is already in the atlas and pages
  // keep filling.
  for (int size = 300; atlas.generation() < 2 && size > 100; --size) {
    s.fontSize = static_cast<float>(size);
    filler.Build("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", s, Rect(0, 0, 100, 100));
  }
  ASSERT_EQ(atlas.generation(), 2u);
  // The second restart destroyed the textures that the early layout points at. Emit has to draw
  // nothing here, because touching them would read freed memory.
  EXPECT_EQ(emitted(early), 0u);  // gone: it is drawn again once built again
  early.Build("Hold", Settings(), Rect(0, 0, 200, 40));
  EXPECT_EQ(emitted(early), 4u);
}

// Starts with an empty atlas, fills the small first page with ordinary text and then adds large
// letters until a second page appears.
TEST_F(TextLayoutTest, a_screens_text_starts_on_a_small_page_and_glyphs_too_large_for_it_go_to_a_full_one) {
  // Each glyph's region covers exactly its pixels on a page of either size, so it samples
  // the same texels wherever it sits.
  auto expectExactRegions = [](const TextLayout& layout, int fontSize) {
    for (const auto& q : layout.quads()) {
      // An ASSERT leaves only this lambda, not the whole test; the quads after the failing one are
      // skipped.
      ASSERT_TRUE(q.texture);
      const float w = static_cast<float>(q.texture->width()), h = static_cast<float>(q.texture->height());
      const float texelsWide = (q.uv.u1 - q.uv.u0) * w, texelsHigh = (q.uv.v1 - q.uv.v0) * h;
      EXPECT_GT(texelsWide, 0.f) << fontSize;
      // Exact comparison is fair because page sides are 512 or 1024, powers of two: dividing a
      // pixel position by them and multiplying back loses nothing in a float.
      EXPECT_EQ(texelsWide, std::round(texelsWide)) << fontSize;
      EXPECT_EQ(texelsHigh, std::round(texelsHigh)) << fontSize;
      EXPECT_EQ(q.uv.u0 * w, std::round(q.uv.u0 * w)) << fontSize;
      EXPECT_EQ(q.uv.v0 * h, std::round(q.uv.v0 * h)) << fontSize;
    }
  };
  TextLayout small(&fonts);
  small.Build("Play 12", Settings(), Rect(0, 0, 300, 40));
  ASSERT_FALSE(small.quads().empty());
  EXPECT_EQ(small.quads()[0].texture->width(), engine::GlyphAtlas::kFirstPageSize);
  EXPECT_EQ(fonts.atlas().pageCount(), 1u);
  expectExactRegions(small, 20);

  // Once the small page is full, the next one is full-sized.
  TextLayout large(&fonts);
  auto s = Settings();
  s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  int size = 100;
  // Grows the letters until a second page opens. The upper bound stops the loop if that never
  // happens, and the page count check then fails.
  for (; fonts.atlas().pageCount() < 2 && size < 300; size += 7) {
    s.fontSize = static_cast<float>(size);
    large.Build("ABCDEFGHIJKLMNOPQRSTUVWXYZ", s, Rect(0, 0, 100, 100));
  }
  ASSERT_EQ(fonts.atlas().pageCount(), 2u);
  // Only the last page is filled, so the last letter of the build that opened the second page lies
  // on it.
  EXPECT_EQ(large.quads().back().texture->width(), engine::GlyphAtlas::kPageSize);
  expectExactRegions(large, size);
  // Opening a page moves nothing: the earlier layout still points at the live first texture.
  EXPECT_EQ(small.quads()[0].texture->width(), engine::GlyphAtlas::kFirstPageSize);  // still drawn from it
}

// Two calls must give the same object, since glyphs and opened fonts are shared through it. A
// layout made without a library takes this one, and five quads show that it found a font.
TEST(TextWithWorld, the_world_holds_one_font_library) {
  engine::TestWorld world;
  engine::FontLibrary& fonts = engine::FontLibrary::Current();
  EXPECT_EQ(&fonts, &engine::FontLibrary::Current());
  TextLayout layout;  // uses the world's library
  layout.Build("Hello", TextSettings{}, Rect(0, 0, 100, 30));
  EXPECT_EQ(layout.quads().size(), 5u);
}

// The library belongs to a world, so asking for it without one throws rather than making a stray
// library.
TEST(TextWithoutWorld, the_current_library_needs_a_world) {
  EXPECT_THROW(engine::FontLibrary::Current(), engine::InvalidOperationException);
}

}  // namespace

namespace {

// A specimen of sizes, styles and scripts on dark and light grounds, written as
// text_specimen.png in the temporary folder for a look; checked for crisp stems: hinted
// vertical strokes at small sizes fill whole pixels.
TEST(TextSpecimen, small_text_is_crisp_on_dark_and_light_grounds) {
  engine::FontLibrary fonts;
  engine::DrawList list;
  list.Reset(720, 560);
  // The upper half of the picture is dark and the lower half light, 280 rows each, for the two
  // passes of the loop below.
  list.Clear({0, 0, 720, 280}, engine::Color32{24, 28, 44, 255});
  list.Clear({0, 280, 720, 280}, engine::Color32{240, 236, 226, 255});
  std::vector<std::unique_ptr<TextLayout>> layouts;
  // Maps y to 560 - y: layouts have y upwards, while rows of the target count down from the top.
  const engine::Affine2D toTarget{1.f, 0.f, 0.f, -1.f, 0.f, 560.f};
  float y = 550.f;
  for (int ground = 0; ground < 2; ++ground) {
    const engine::Color ink = ground == 0 ? engine::Color::white() : engine::Color::FromRgb(0x202028);
    for (float size : {12.f, 16.f, 24.f, 36.f}) {
      TextSettings s;
      s.fontSize = size;
      s.color = ink;
      s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
      layouts.push_back(std::make_unique<TextLayout>(&fonts));
      layouts.back()->Build("Gem Rush 1234 <b>Bold</b> <i>Italic</i> <color=#E53935>Red</color> "
                            "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2",
                            s, Rect(12.f, 0.f, 700.f, y));
      layouts.back()->Emit(list, toTarget);
      // Moves down by 1.6 times the size plus 8. The four lines take 27.2 + 33.6 + 46.4 + 65.6 =
      // 172.8 units, which stays within a ground of 280.
      y -= size * 1.6f + 8.f;
    }
    y = 270.f;
  }
  engine::Texture picture;
  engine::SoftwareRasterizer().Draw(list, picture);
  engine::PngCodec::Write(picture, std::filesystem::temp_directory_path() / "text_specimen.png");

  // The 16-pixel line on the dark ground: its letters have fully lit stem pixels.
  int lit = 0;
  // The first line starts at row 560 - 550 = 10, and the 16-pixel one 27.2 lower, at about row 37.
  // The next begins near row 71, so rows 30 to 59 contain this line alone. The ink is white and
  // the ground's red is 24, so a red above 235 means almost full coverage; blurred stems would
  // spread over two columns and stay below it.
  for (int row = 30; row < 60; ++row)
    for (int x = 12; x < 200; ++x) lit += picture.GetPixel(x, row).r > 235;
  EXPECT_GT(lit, 40);
}

}  // namespace
