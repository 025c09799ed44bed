#pragma once
// Text layout for labels: from text, font, size, rectangle, alignment, wrapping and
// overflow, best fit and rich-text runs to positioned glyph quads, underline bars and
// per-link hit rectangles, plus measurement for layout groups. Lines break where ICU's
// line-break rules allow; Arabic is given its joining forms (ICU's Arabic shaping) and
// every line is reordered into visual order (ICU's bidi), so right-to-left text reads
// right to left. Kerning comes from the font; a character the font lacks comes from a
// fallback font or shows as a box. The same text lays out the same headless and in a
// window.
//
// Layout units are the label's local units (y upwards); the rectangle is in the same space.
// pixelScale says how many target pixels one unit covers, so glyphs are rasterized at the
// size they are shown and stay crisp.
//
// Usage (a label widget):
//
//   TextSettings settings;
//   settings.fontSize = 32.f;
//   settings.alignment = TextAnchor::MiddleCenter;
//   settings.pixelScale = canvasScale;          // target pixels per local unit
//   layout.Build("Tap <link=\"more\"><u>here</u></link>", settings, rect);  // cached until inputs change
//   layout.Emit(context.list, context.view.LocalToTarget(transform()), tint);
//   if (const TextLink* link = layout.LinkAt(localPoint)) OnLink(link->id);
//   Vector2 size = TextLayout::Measure("Play", settings, /*maxWidth=*/INFINITY);
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/vector2.h"
#include "engine/render/affine2d.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace engine {

class FontLibrary;
class GlyphAtlas;

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

struct TextSettings {
  std::shared_ptr<const Font> font;  // null: the library's default font
  float fontSize = 14.f;             // layout units from one line to the next at lineSpacing 1
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::black();
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.f;
  bool richText = true;
  // Best fit: the largest whole size from max down to min at which the text fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // Target pixels per layout unit (glyphs are rasterized at fontSize * pixelScale pixels).
  float pixelScale = 1.f;

  bool operator==(const TextSettings&) const = default;
};

// One glyph or underline bar.
struct TextQuad {
  Rect rect;                         // layout units
  UvRect uv;
  const Texture* texture = nullptr;  // an atlas page; null for solid bars
  Color color;
  int link = -1;                     // index in links(), or -1
};

struct TextLink {
  std::string id;
  std::vector<Rect> rects;  // one per line the link covers, layout units
};

class TextLayout {
 public:
  // Uses library, or FontLibrary::Current() when null.
  explicit TextLayout(FontLibrary* library = nullptr);
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  // Lays text out in rect. Keeps the previous result when text, settings and rect are the
  // same as last time (a steady frame does no work and allocates nothing).
  void Build(std::string_view text, const TextSettings& settings, const Rect& rect);
  // Forgets the cached result (after fonts changed).
  void Invalidate();

  std::span<const TextQuad> quads() const { return quads_; }
  std::span<const TextLink> links() const { return links_; }
  // The link under a point in layout units, or null.
  const TextLink* LinkAt(Vector2 point) const;

  // The size the text asks for: its widest line (unwrapped when the wrap mode is
  // Overflow, else wrapped at the rectangle's width) and the height of all its lines.
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  // The size used (differs from the settings under best fit).
  float fontSizeUsed() const { return fontSizeUsed_; }
  int lineCount() const { return lineCount_; }
  // Whether lines were cut at the rectangle's bottom (Truncate).
  bool truncated() const { return truncated_; }
  // Whether the text does not fit its rectangle as laid out: lines cut at the bottom, a word
  // broken inside because it is wider than the rectangle, or lines reaching past its sides or
  // its bottom where the wrap modes let them overflow.
  bool overflowed() const { return overflowed_; }
  // The text without markup.
  const std::string& plainText() const { return rich_.text; }
  // What the shown lines hold, in visual order (joining forms applied, left to right),
  // lines separated by U+000A: for tests and logs.
  std::u32string VisualText() const { return std::u32string(visual_.begin(), visual_.end()); }

  // Adds every quad through toTarget (layout units to target pixels), colours multiplied by
  // tint. With an axis-aligned map glyphs are placed on whole pixels. Draws nothing when
  // the glyph atlas has started over twice since the last Build (Build again first).
  void Emit(DrawList& list, const Affine2D& toTarget, Color tint = Color::white()) const;

  // The size text asks for when wrapped at maxWidth (INFINITY: one line per paragraph).
  static Vector2 Measure(std::string_view text, const TextSettings& settings, float maxWidth = INFINITY,
                         FontLibrary* library = nullptr);

  struct Work;  // scratch buffers, private to the text module

 private:
  void Run(const TextSettings& settings, const Rect& rect, float size, bool emit);

  FontLibrary* library_;
  std::unique_ptr<Work> work_;
  const GlyphAtlas* atlas_ = nullptr;  // where the quads' textures live
  std::uint64_t generation_ = 0;       // the atlas generation at the last build
  std::string lastText_;
  TextSettings lastSettings_;
  Rect lastRect_;
  bool valid_ = false;

  RichText rich_;
  std::vector<TextQuad> quads_;
  std::vector<TextLink> links_;
  std::vector<char32_t> visual_;
  float preferredWidth_ = 0.f;
  float preferredHeight_ = 0.f;
  float fontSizeUsed_ = 0.f;
  int lineCount_ = 0;
  bool truncated_ = false;
  bool overflowed_ = false;
};

}  // namespace engine
