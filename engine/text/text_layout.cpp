/*
 * Turns a UTF-8 string and its settings into textured quads, link boxes and size figures, then
 * draws them through a transform. Build does the work that does not depend on font size (runs,
 * UTF-16 units, Arabic forms, break points, bidi levels, styled fonts) and hands over to Run,
 * which picks glyphs, wraps, orders and places them at one size. Best fit calls Run repeatedly
 * without output before a last call that emits. Glyph and kerning lookups are cached on the font
 * faces, and the atlas generation ties cached images and finished quads to the pages they point
 * into. Emit replays the stored quads, so it needs a Build before it; Measure takes the same path
 * through a layout owned by the library.
 */
#include "engine/text/text_layout.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"
#include "engine/text/font_library.h"
#include "engine/text/freetype_face.h"

namespace engine {

namespace {

// Upper bound for sizes after pixel scaling; Run clamps to 1..512, so a huge font size or scale
// cannot ask the rasterizer for larger glyphs.
constexpr int kMaxPixelSize = 512;

// Decodes one UTF-8 sequence at text[i]; malformed bytes read as U+FFFD, one byte each.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) length = 2, cp = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0) length = 3, cp = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0) length = 4, cp = b0 & 0x07;
  // Length stays 0 for a stray continuation byte (0x80 to 0xBF) and for 0xF8 and above. The size
  // test must come before the loop, which reads the following bytes without checking.
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: E2 41
      // gives U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length; it rejects overlong forms. C1
  // 81 decodes to 0x41, which is below 0x80, so it is malformed.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

// Whether a code point can make any part of a left-to-right paragraph run right to left
// (strong right-to-left letters, Arabic digits, explicit embeddings and isolates).
bool NeedsBidi(char32_t cp) {
  if (cp < 0x0590) return false;  // Latin, Greek, Cyrillic, Armenian...: all left to right or neutral
  switch (u_charDirection(static_cast<UChar32>(cp))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
    case U_LEFT_TO_RIGHT_ISOLATE:
    case U_RIGHT_TO_LEFT_ISOLATE:
    case U_FIRST_STRONG_ISOLATE:
    case U_POP_DIRECTIONAL_ISOLATE:
      return true;
    default:
      return false;
  }
}

// The glyph of cp for a run's face, size and style, from the face's cache when it was
// looked up before in this atlas generation.
const CachedGlyph& GlyphOf(FontLibrary& library, GlyphAtlas& atlas, const Font& runFont, char32_t cp, int pixelSize,
                           bool bold, bool italic) {
  // The returned reference points into the face's cache, which a later call may clear or give to
  // another size. Copy what is needed before asking for another glyph, as Run does.
  Font::Face& face = runFont.face();
  GlyphCache* cache = nullptr;
  for (const auto& c : face.caches)
    if (c->pixelSize == pixelSize && c->bold == bold && c->italic == italic) {
      cache = c.get();
      break;
    }
  if (!cache) {
    if (face.caches.size() < Font::Face::kCachedSizes) {
      face.caches.push_back(std::make_unique<GlyphCache>());
      cache = face.caches.back().get();
    } else {
      // The table is full, so slots are reused in turn rather than by last use. With more size and
      // style combinations in use than slots, glyph lookups start over again and again.
      cache = face.caches[face.nextReplaced].get();
      face.nextReplaced = (face.nextReplaced + 1) % face.caches.size();
    }
    cache->pixelSize = pixelSize, cache->bold = bold, cache->italic = italic;
    cache->generation = atlas.generation();
    cache->known.reset();
    cache->other.clear();
  }
  // Images from an earlier generation refer to atlas pages that have been started over, so the
  // whole entry is emptied before any lookup.
  if (cache->generation != atlas.generation()) {
    cache->generation = atlas.generation();
    cache->known.reset();
    cache->other.clear();
  }
  if (cp < 128 && cache->known[cp]) return cache->ascii[cp];
  if (cp >= 128)
    if (auto it = cache->other.find(cp); it != cache->other.end()) return it->second;
  CachedGlyph g;
  if (const Font* f = library.FontFor(runFont, cp)) {
    g.font = f;
    g.glyph = FT_Get_Char_Index(f->face().face, cp);
    // Bold and italic are synthesized only where the chosen font lacks them; a fallback font that
    // is already bold must not be thickened twice.
    g.image = atlas.Get(*f, g.glyph, pixelSize, bold && !f->bold(), italic && !f->italic());
  } else {
    // No font covers the character. g.font is not assigned here, and Run's kerning test checks the
    // font pointer before using it.
    g.image = atlas.ReplacementBox(pixelSize);
  }
  // Rasterizing may have started the atlas over: what was kept belongs to the old pages.
  if (cache->generation != atlas.generation()) {
    cache->generation = atlas.generation();
    cache->known.reset();
    cache->other.clear();
  }
  // Stored after the generation check above, so the new image is filed under the generation it was
  // rasterized in and is not wiped with the old ones.
  if (cp < 128) {
    cache->known[cp] = true;
    return cache->ascii[cp] = g;
  }
  return cache->other.insert_or_assign(cp, g).first->second;
}

// Unfitted kerning between two glyphs of one face at a size, in pixels.
float KerningOf(const Font& font, int pixelSize, std::uint32_t left, std::uint32_t right) {
  Font::Face& face = font.face();
  if (!face.kerning) face.kerning = std::make_unique<std::array<Font::Face::KerningEntry, Font::Face::kKerningEntries>>();
  // Direct-mapped cache: the hash picks one slot, and a colliding pair simply overwrites it. The
  // full key is compared before use, so a collision costs a fresh lookup but cannot return the
  // wrong kerning.
  const std::size_t slot = ((left * 0x9E3779B1u) ^ (right * 0x85EBCA77u) ^ static_cast<std::uint32_t>(pixelSize)) %
                           Font::Face::kKerningEntries;
  Font::Face::KerningEntry& entry = (*face.kerning)[slot];
  if (entry.pixelSize == pixelSize && entry.left == left && entry.right == right) return entry.delta;
  FT_Vector delta{0, 0};
  float pixels = 0.f;
  // FreeType reports 26.6 fixed point, so a delta of -32 is -0.5 pixels. If the size cannot be set
  // or the lookup fails, 0 is cached like any other answer.
  if (face.SetSize(pixelSize) && FT_Get_Kerning(face.face, left, right, FT_KERNING_UNFITTED, &delta) == 0)
    pixels = static_cast<float>(delta.x) / 64.f;
  entry = {left, right, pixelSize, pixels};
  return pixels;
}

// ICU's character type and white-space test, answered without ICU for ASCII.
bool IsControlOrFormat(char32_t cp) {
  if (cp < 128) return cp < 0x20 || cp == 0x7F;
  const std::int8_t type = u_charType(static_cast<UChar32>(cp));
  return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}
bool IsWhitespace(char32_t cp) {
  // No-break spaces such as U+00A0 are not white space for u_isWhitespace, so they keep their
  // width at a line end, where ordinary spaces are trimmed.
  if (cp < 128) return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x1F);
  return u_isWhitespace(static_cast<UChar32>(cp)) != 0;
}

// Decides whether Build runs the shaping pass at all. It takes a single UTF-16 unit, so it is
// asked about characters below 0x10000 only.
bool IsArabic(UChar c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF); }

struct FontMetrics {
  float ascender = 0.f, descender = 0.f, height = 0.f;  // pixels; descender negative
  float underlinePosition = 0.f, underlineThickness = 1.f;
};

FontMetrics MetricsOf(const Font& font, int pixelSize) {
  Font::Face& face = font.face();
  FontMetrics m;
  // On failure the defaults remain, with zero height; pushLine in Run then falls back to the base
  // metrics if no other run on the line supplies a height.
  if (!face.SetSize(pixelSize)) return m;
  const FT_Size_Metrics& s = face.face->size->metrics;
  m.ascender = static_cast<float>(s.ascender) / 64.f;
  m.descender = static_cast<float>(s.descender) / 64.f;
  m.height = static_cast<float>(s.height) / 64.f;
  // Font units to pixels: at 16 pixels and 2048 units per em the factor is 1/128, so an underline
  // position of -256 becomes -2. The maximum guards against dividing by zero for faces that report
  // no em size.
  const float perUnit = static_cast<float>(pixelSize) / static_cast<float>(std::max<FT_UShort>(1, face.face->units_per_EM));
  m.underlinePosition = static_cast<float>(face.face->underline_position) * perUnit;
  m.underlineThickness = std::max(1.f, std::round(static_cast<float>(face.face->underline_thickness) * perUnit));
  return m;
}

}  // namespace

// Scratch data kept between builds so that its buffers are reused. The per-unit vectors share one
// index, the UTF-16 unit, and items refer back to it through their first unit.
struct TextLayout::Work {
  // The whole plain text.
  std::vector<UChar> units;       // UTF-16
  std::vector<int> runOfUnit;     // run index per unit
  std::vector<UChar> shaped;      // joining forms applied (same length)
  // One entry longer than the text, because ICU also reports the end of the text as a boundary.
  std::vector<bool> breakBefore;  // a line may start at this unit
  std::vector<UBiDiLevel> levels; // embedding level per unit (per paragraph)
  bool bidi = false;              // some character may run right to left: reorder lines

  struct Item {
    int unit;       // first unit
    char32_t cp;
    int run;
    const Font* font;
    std::uint32_t glyph;
    GlyphImage image;  // a copy: the atlas may start over while a layout is built
    float advance;   // pixels
    int pixelSize;
    bool space;
    bool hidden;     // takes no room and draws nothing
  };
  std::vector<Item> items;
  // Both halves of a surrogate pair map to the same item.
  std::vector<int> itemOfUnit;

  // Holds a raw font pointer; the shared pointers in styled must outlive it, so the two are filled
  // from the same runs.
  struct RunFace {
    const Font* font;
    bool bold;    // the run asks for bold: drawn thicker by fonts that are not
    bool italic;
    int pixelSize;
    FontMetrics metrics;
  };
  std::vector<RunFace> runFaces;

  struct Line {
    int firstItem, endItem;       // logical items
    int paragraphStart, paragraphEnd;  // units
    float ascender, height;       // pixels
  };
  std::vector<Line> lines;

  struct Placed {
    int item;
    float x;  // pixels from the line's start
  };
  std::vector<Placed> placed;
  // For each visual position, the logical unit shown there, relative to the line's start.
  std::vector<std::int32_t> visualMap;
  std::vector<std::shared_ptr<const Font>> styled;  // keeps the fonts of runs alive

  UBiDi* paragraph = nullptr;
  UBiDi* line = nullptr;
  UBreakIterator* breaker = nullptr;

  // The break iterator and the bidi objects refer to text in units without owning it. This body
  // runs before the vectors are destroyed, and the line object goes before the paragraph it was
  // cut from.
  ~Work() {
    if (breaker) ubrk_close(breaker);
    if (line) ubidi_close(line);
    if (paragraph) ubidi_close(paragraph);
  }
};

TextLayout::TextLayout(FontLibrary* library) : library_(library), work_(std::make_unique<Work>()) {}
// Destruction and moves are defaulted here because they need the complete Work type.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// Makes the next Build run in full even with equal inputs; the existing quads and links stay until
// then.
void TextLayout::Invalidate() { valid_ = false; }

// Tests the boxes from the last emitting Run, in the same space as the rect given to Build. Edges
// are inclusive, so where two boxes touch, the earlier link wins. The pointer refers into links_
// and should not be kept across a Build.
const TextLink* TextLayout::LinkAt(Vector2 point) const {
  for (const TextLink& link : links_)
    for (const Rect& r : link.rects)
      if (point.x >= r.xMin() && point.x <= r.xMax() && point.y >= r.yMin() && point.y <= r.yMax()) return &link;
  return nullptr;
}

void TextLayout::Build(std::string_view text, const TextSettings& settings, const Rect& rect) {
  FontLibrary& library = library_ ? *library_ : FontLibrary::Current();
  // Unchanged inputs reuse the finished layout, but only while the same atlas is still in the
  // generation noted at the last build.
  if (valid_ && text == lastText_ && settings == lastSettings_ && rect == lastRect_ && atlas_ == &library.atlas() &&
      library.atlas().generation() == generation_)
    return;
  atlas_ = &library.atlas();
  // Noted before any glyph is fetched. If rasterizing starts the atlas over during this build, the
  // stored number is already behind, so the next Build lays the text out again.
  generation_ = library.atlas().generation();
  lastText_.assign(text);
  lastSettings_ = settings;
  lastRect_ = rect;
  valid_ = true;

  Work& w = *work_;
  const std::shared_ptr<const Font> baseFont = settings.font ? settings.font : library.DefaultFont();

  TextRun base;
  base.color = settings.color;
  base.bold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
  base.italic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
  if (settings.richText)
    RichText::Parse(text, base, rich_);
  else
    RichText::Plain(text, base, rich_);

  // UTF-16 with the run of every unit.
  w.units.clear();
  w.runOfUnit.clear();
  bool arabic = false;
  bool bidi = false;
  for (std::size_t r = 0; r < rich_.runs.size(); ++r) {
    const TextRun& run = rich_.runs[r];
    const std::string_view piece = std::string_view(rich_.text).substr(run.begin, run.end - run.begin);
    for (std::size_t i = 0; i < piece.size();) {
      const char32_t cp = DecodeUtf8(piece, i);
      if (cp >= 0x10000) {
        // Surrogate pair: 0xD7C0 is 0xD800 less the 0x40 that 0x10000 contributes after the shift.
        // U+1F600 gives 0xD7C0 + 0x7D = 0xD83D, then 0xDC00 | 0x200 = 0xDE00.
        w.units.push_back(static_cast<UChar>(0xD7C0 + (cp >> 10)));
        w.units.push_back(static_cast<UChar>(0xDC00 | (cp & 0x3FF)));
        w.runOfUnit.push_back(static_cast<int>(r));
        w.runOfUnit.push_back(static_cast<int>(r));
        bidi = bidi || NeedsBidi(cp);
      } else {
        w.units.push_back(static_cast<UChar>(cp));
        w.runOfUnit.push_back(static_cast<int>(r));
        arabic = arabic || IsArabic(static_cast<UChar>(cp));
        bidi = bidi || NeedsBidi(cp);
      }
    }
  }
  const auto length = static_cast<std::int32_t>(w.units.size());

  // Joining forms: same length, a lam-alef ligature leaves a space next to it.
  w.shaped = w.units;
  if (arabic && length > 0) {
    UErrorCode error = U_ZERO_ERROR;
    // The length must stay fixed because runOfUnit, breakBefore and levels are indexed by the
    // original units. On failure the unshaped letters are used.
    u_shapeArabic(w.units.data(), length, w.shaped.data(), length,
                  U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_FIXED_SPACES_NEAR, &error);
    if (U_FAILURE(error)) w.shaped = w.units;
  }

  // Where lines may break, by ICU's rules.
  w.breakBefore.assign(w.units.size() + 1, false);
  if (length > 0) {
    UErrorCode error = U_ZERO_ERROR;
    // Opened at first need and kept, since later builds only have to give it new text.
    if (!w.breaker) w.breaker = ubrk_open(UBRK_LINE, "", nullptr, 0, &error);
    if (w.breaker && U_SUCCESS(error)) {
      ubrk_setText(w.breaker, w.units.data(), length, &error);
      if (U_SUCCESS(error))
        for (std::int32_t at = ubrk_first(w.breaker); at != UBRK_DONE; at = ubrk_next(w.breaker))
          w.breakBefore[static_cast<std::size_t>(at)] = true;
    }
  }

  // Embedding levels, paragraph by paragraph (all zero without right-to-left characters).
  w.levels.assign(w.units.size(), 0);
  w.bidi = bidi;
  if (bidi) {
    UErrorCode error = U_ZERO_ERROR;
    if (!w.paragraph) w.paragraph = ubidi_open();
    std::int32_t start = 0;
    // Runs up to and including length, so text that ends in a line feed has an empty last
    // paragraph, which is skipped below; stepping to end + 1 passes over the line feed.
    while (start <= length && w.paragraph) {
      std::int32_t end = start;
      while (end < length && w.units[static_cast<std::size_t>(end)] != u'\n') ++end;
      if (end > start) {
        error = U_ZERO_ERROR;
        // The paragraph direction comes from its first strong character, left to right if there is
        // none. Run must use the same setting when it orders lines, or mirroring and order would
        // disagree.
        ubidi_setPara(w.paragraph, w.units.data() + start, end - start, UBIDI_DEFAULT_LTR, nullptr, &error);
        if (U_SUCCESS(error)) {
          const UBiDiLevel* levels = ubidi_getLevels(w.paragraph, &error);
          if (U_SUCCESS(error) && levels) std::copy(levels, levels + (end - start), w.levels.begin() + start);
        }
      }
      start = end + 1;
    }
  }

  // Fonts per run.
  w.styled.clear();
  w.styled.reserve(rich_.runs.size());
  for (const TextRun& run : rich_.runs) {
    const FontStyle style = run.bold ? (run.italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                                     : (run.italic ? FontStyle::Italic : FontStyle::Normal);
    w.styled.push_back(library.WithStyle(baseFont, style));
  }

  float size = settings.fontSize;
  if (settings.resizeTextForBestFit) {
    // Binary search for the largest whole size that does not overflow. With 10 to 40, 25 is tried
    // first; if it fits, the range becomes 26 to 40 and 33 is next. The minimum is used when
    // nothing fits.
    int lo = std::max(1, settings.resizeTextMinSize), hi = std::max(lo, settings.resizeTextMaxSize);
    int best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      // A trial run leaves quads and links alone but does set overflowed_, which the next step
      // reads. Runs with a size of their own ignore the tried size.
      Run(settings, rect, static_cast<float>(mid), false);
      // A word broken inside does not fit either: "112,82" over "0" is no score.
      if (!overflowed_) best = mid, lo = mid + 1;
      else hi = mid - 1;
    }
    size = static_cast<float>(best);
  }
  Run(settings, rect, size, true);
}

// May be called repeatedly on what Build prepared, as it changes neither units, levels nor styled
// fonts. Layout is done in pixels, and unitsPerPixel converts results back to the units of rect.
// The size figures and flags are updated even when emit is false.
void TextLayout::Run(const TextSettings& settings, const Rect& rect, float size, bool emit) {
  FontLibrary& library = library_ ? *library_ : FontLibrary::Current();
  GlyphAtlas& atlas = library.atlas();
  Work& w = *work_;
  // Zero, negative, infinite and NaN scales all fall back to 1, which keeps the reciprocal below
  // finite.
  const float scale = settings.pixelScale > 0.f && std::isfinite(settings.pixelScale) ? settings.pixelScale : 1.f;
  const float unitsPerPixel = 1.f / scale;
  fontSizeUsed_ = size;

  // Faces and metrics per run at this size.
  w.runFaces.clear();
  for (std::size_t r = 0; r < rich_.runs.size(); ++r) {
    const TextRun& run = rich_.runs[r];
    const Font& font = *w.styled[r];
    const float runSize = run.size > 0.f ? run.size : size;
    // Size in whole pixels, as the glyph and kerning caches compare it: 14 units at a scale of 1.5
    // give 21 pixels.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(runSize * scale)), 1, kMaxPixelSize);
    w.runFaces.push_back({&font, run.bold, run.italic, pixelSize, MetricsOf(font, pixelSize)});
  }
  const Font& baseFont = w.styled.empty() ? *(settings.font ? settings.font : library.DefaultFont()) : *w.styled[0];
  const int basePixels = std::clamp(static_cast<int>(std::lround(size * scale)), 1, kMaxPixelSize);
  // Gives a height to lines without items, such as a blank line between two line feeds.
  const FontMetrics baseMetrics = MetricsOf(baseFont, basePixels);

  // Glyphs in logical order.
  w.items.clear();
  w.itemOfUnit.assign(w.units.size(), -1);
  const auto length = static_cast<int>(w.units.size());
  for (int u = 0; u < length;) {
    char32_t cp;
    const int first = u;
    // Moves u past one or two units. The character comes from the shaped text, while its run and
    // original are looked up by the same index in the unshaped arrays.
    U16_NEXT(w.shaped.data(), u, length, cp);
    const char32_t original = w.units[static_cast<std::size_t>(first)];
    const int run = w.runOfUnit[static_cast<std::size_t>(first)];
    const Work::RunFace& rf = w.runFaces[static_cast<std::size_t>(run)];
    Work::Item item{first, cp, run, nullptr, 0, GlyphImage{}, 0.f, rf.pixelSize, false, false};
    for (int k = first; k < u; ++k) w.itemOfUnit[static_cast<std::size_t>(k)] = static_cast<int>(w.items.size());
    // A space where the original had another character is the filler left by a lam-alef ligature.
    // It must be hidden, or a gap would show inside the word.
    if (cp == u'\n' || cp == u'\r' || (cp == u' ' && original != u' ') || IsControlOrFormat(cp)) {
      // A tab is the one character here that takes room: four space widths, not a move to a tab
      // stop.
      item.hidden = cp != u'\t';
      item.space = true;
      if (cp == u'\t') {
        const Font* f = library.FontFor(*rf.font, U' ');
        if (f) item.advance = 4.f * atlas.Get(*f, FT_Get_Char_Index(f->face().face, U' '), rf.pixelSize, false).advance;
      }
      w.items.push_back(item);
      continue;
    }
    // Odd levels run right to left, where an opening bracket must be drawn with the closing shape
    // to still face its text.
    if ((w.levels[static_cast<std::size_t>(first)] & 1) && u_isMirrored(static_cast<UChar32>(cp)))
      cp = static_cast<char32_t>(u_charMirror(static_cast<UChar32>(cp)));
    item.cp = cp;
    item.space = IsWhitespace(cp);
    const CachedGlyph& g = GlyphOf(library, atlas, *rf.font, cp, rf.pixelSize, rf.bold, rf.italic);
    item.font = g.font;
    item.glyph = g.glyph;
    item.image = g.image;
    item.advance = item.image.advance;
    w.items.push_back(item);
  }

  // Lines: paragraphs at line feeds, wrapped greedily at the allowed breaks.
  w.lines.clear();
  // An infinite limit means the width test below can never succeed, so lines then end at line
  // feeds alone.
  const float limit = settings.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width * scale : INFINITY;
  // A line is as tall as its tallest run, and the largest ascender sets its baseline; the two may
  // come from different runs.
  auto pushLine = [&](int firstItem, int endItem, int pStart, int pEnd) {
    Work::Line line{firstItem, endItem, pStart, pEnd, 0.f, 0.f};
    for (int i = firstItem; i < endItem; ++i) {
      const FontMetrics& m = w.runFaces[static_cast<std::size_t>(w.items[static_cast<std::size_t>(i)].run)].metrics;
      line.ascender = std::max(line.ascender, m.ascender);
      line.height = std::max(line.height, m.height);
    }
    if (line.height <= 0.f) line.ascender = baseMetrics.ascender, line.height = baseMetrics.height;
    w.lines.push_back(line);
  };
  const int itemCount = static_cast<int>(w.items.size());
  int paragraphItem = 0;
  int paragraphUnit = 0;
  bool brokeWord = false;
  // Goes round once even for empty text, so there is at least one line, and "a\n" gives two.
  while (true) {
    int endItem = paragraphItem;
    while (endItem < itemCount && w.items[static_cast<std::size_t>(endItem)].cp != U'\n') ++endItem;
    const int endUnit = endItem < itemCount ? w.items[static_cast<std::size_t>(endItem)].unit : length;
    int lineStart = paragraphItem;
    float width = 0.f;
    int lastBreak = -1;
    for (int i = paragraphItem; i < endItem; ++i) {
      const Work::Item& item = w.items[static_cast<std::size_t>(i)];
      if (i > lineStart && w.breakBefore[static_cast<std::size_t>(item.unit)]) lastBreak = i;
      // White space does not start a new line; it may hang past the limit and is trimmed at
      // placement. Requiring i > lineStart leaves at least one item on a line even if it is too
      // wide, so wrapping always advances. The small margin absorbs rounding in the sum.
      if (!item.space && i > lineStart && width + item.advance > limit + 0.01f) {
        // With advances of 10 and a limit of 50, "abc defg" fails at 'e' (50 + 10). The last break
        // is before 'd', so the line is "abc " and 'd' moves down, leaving a width of 10 to which
        // 'e' is added. Without such a break, the word is cut at i.
        const int breakAt = lastBreak > lineStart ? lastBreak : i;
        brokeWord = brokeWord || lastBreak <= lineStart;
        pushLine(lineStart, breakAt, paragraphUnit, endUnit);
        lineStart = breakAt;
        lastBreak = -1;
        width = 0.f;
        for (int k = lineStart; k < i; ++k) width += w.items[static_cast<std::size_t>(k)].advance;
      }
      width += item.advance;
    }
    pushLine(lineStart, endItem, paragraphUnit, endUnit);
    if (endItem >= itemCount) break;
    paragraphItem = endItem + 1;
    paragraphUnit = endUnit + 1;
  }

  // Heights, and how many lines fit.
  float total = 0.f;
  for (const Work::Line& line : w.lines) total += line.height * settings.lineSpacing;
  preferredHeight_ = total * unitsPerPixel;
  lineCount_ = static_cast<int>(w.lines.size());
  std::size_t shown = w.lines.size();
  float shownHeight = total;
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    // Half a pixel of slack, so rounded line heights do not drop a line that just fits.
    const float room = rect.height * scale + 0.5f;
    float used = 0.f;
    shown = 0;
    for (const Work::Line& line : w.lines) {
      // Stops at the first line that does not fit; a shorter line after it is not shown either.
      if (used + line.height * settings.lineSpacing > room) break;
      used += line.height * settings.lineSpacing;
      ++shown;
    }
    shownHeight = used;
  }
  truncated_ = shown < w.lines.size();
  // Set whenever the full height exceeds the rect, even if vertical overflow is allowed, because
  // best fit relies on it.
  overflowed_ = truncated_ || brokeWord || preferredHeight_ > rect.height + 1e-3f;

  if (emit) {
    quads_.clear();
    visual_.clear();
    // Kept objects keep their memory, so a changing label allocates nothing.
    links_.resize(rich_.links.size());
    for (std::size_t i = 0; i < links_.size(); ++i) {
      links_[i].id.assign(rich_.links[i]);
      links_[i].rects.clear();
    }
  }
  preferredWidth_ = 0.f;

  const int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  // Y grows upwards, so top is the upper edge of the first line. For a rect from 0 to 100 and 20
  // units of shown text, it starts at 100, 60 or 20 for upper, middle or lower.
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + shownHeight * 0.5f * unitsPerPixel
                                                : rect.yMin() + shownHeight * unitsPerPixel;
  if (w.bidi && !w.line) w.line = ubidi_open();
  int paragraphSet = -1;  // the paragraph start last given to ICU: set once per paragraph

  for (std::size_t l = 0; l < w.lines.size(); ++l) {
    const Work::Line& line = w.lines[l];
    // Visual order of the line's items (trailing white space left out).
    int end = line.endItem;
    while (end > line.firstItem && w.items[static_cast<std::size_t>(end - 1)].space) --end;
    w.placed.clear();
    if (end > line.firstItem) {
      const int u0 = w.items[static_cast<std::size_t>(line.firstItem)].unit;
      // Ends at the first trimmed item's unit, so ICU orders the line without its trailing white
      // space.
      const int u1 = end < itemCount ? w.items[static_cast<std::size_t>(end)].unit : length;
      bool ordered = false;
      UErrorCode error = U_ZERO_ERROR;
      if (w.bidi && w.paragraph && w.line) {
        if (paragraphSet != line.paragraphStart) {
          // Reads the unshaped text, which has the same indices as the shaped text. On failure the
          // mark is reset so that the paragraph's next line tries again, and this line stays in
          // logical order.
          ubidi_setPara(w.paragraph, w.units.data() + line.paragraphStart, line.paragraphEnd - line.paragraphStart,
                        UBIDI_DEFAULT_LTR, nullptr, &error);
          paragraphSet = U_SUCCESS(error) ? line.paragraphStart : -1;
        }
        if (U_SUCCESS(error))
          ubidi_setLine(w.paragraph, u0 - line.paragraphStart, u1 - line.paragraphStart, w.line, &error);
        if (U_SUCCESS(error)) {
          w.visualMap.resize(static_cast<std::size_t>(u1 - u0));
          ubidi_getVisualMap(w.line, w.visualMap.data(), &error);
          if (U_SUCCESS(error)) {
            for (std::int32_t logical : w.visualMap) {
              if (logical < 0) continue;
              const int unit = u0 + logical;
              const int index = w.itemOfUnit[static_cast<std::size_t>(unit)];
              // Places an item at its first unit only; otherwise a surrogate pair would appear
              // twice.
              if (index < 0 || w.items[static_cast<std::size_t>(index)].unit != unit) continue;
              w.placed.push_back({index, 0.f});
            }
            ordered = true;
          }
        }
      }
      if (!ordered)
        for (int i = line.firstItem; i < end; ++i) w.placed.push_back({i, 0.f});
    }

    // Pen positions with kerning between neighbours of one face.
    float pen = 0.f;
    const Work::Item* previous = nullptr;
    for (Work::Placed& p : w.placed) {
      const Work::Item& item = w.items[static_cast<std::size_t>(p.item)];
      // Hidden items leave previous untouched, so letters on both sides of a format character are
      // still kerned together.
      if (item.hidden) {
        p.x = pen;
        continue;
      }
      // Glyph numbers mean something only within one face, so pairs from different fonts or sizes
      // are not kerned. Neighbours are taken in visual order.
      if (previous && previous->font && previous->font == item.font && previous->pixelSize == item.pixelSize &&
          FT_HAS_KERNING(item.font->face().face))
        pen += KerningOf(*item.font, item.pixelSize, previous->glyph, item.glyph);
      p.x = pen;
      pen += item.advance;
      previous = &item;
    }
    const float lineWidth = pen;
    preferredWidth_ = std::max(preferredWidth_, lineWidth * unitsPerPixel);
    // Wrapped lines are within the width unless a word was broken (counted above).
    if (!std::isfinite(limit) && lineWidth * unitsPerPixel > rect.width + 1e-3f) overflowed_ = true;
    // Sits after the width figures, so trial runs and truncated lines still count towards
    // preferredWidth_ and overflowed_.
    if (!emit || l >= shown) continue;

    const float lineTop = top;
    const float lineHeight = line.height * settings.lineSpacing * unitsPerPixel;
    top -= lineHeight;
    const float baseline = lineTop - line.ascender * unitsPerPixel;
    const float widthUnits = lineWidth * unitsPerPixel;
    const float left = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - widthUnits * 0.5f : rect.xMax() - widthUnits;

    if (l > 0) visual_.push_back(U'\n');
    for (const Work::Placed& p : w.placed)
      if (!w.items[static_cast<std::size_t>(p.item)].hidden) visual_.push_back(w.items[static_cast<std::size_t>(p.item)].cp);

    // Glyphs.
    for (const Work::Placed& p : w.placed) {
      const Work::Item& item = w.items[static_cast<std::size_t>(p.item)];
      if (item.hidden || !item.image.texture) continue;
      const TextRun& run = rich_.runs[static_cast<std::size_t>(item.run)];
      const GlyphImage& g = item.image;
      // g.left is the offset from the pen to the image's left edge, and g.top the height of its
      // upper edge above the baseline, both in pixels.
      const float x0 = left + (p.x + static_cast<float>(g.left)) * unitsPerPixel;
      const float y1 = baseline + static_cast<float>(g.top) * unitsPerPixel;
      quads_.push_back(TextQuad{Rect(x0, y1 - static_cast<float>(g.height) * unitsPerPixel,
                                     static_cast<float>(g.width) * unitsPerPixel,
                                     static_cast<float>(g.height) * unitsPerPixel),
                                g.uv, g.texture, run.color, run.link});
    }
    // Underlines and link boxes, per run of neighbours in visual order.
    for (std::size_t i = 0; i < w.placed.size();) {
      const Work::Item& first = w.items[static_cast<std::size_t>(w.placed[i].item)];
      const TextRun& run = rich_.runs[static_cast<std::size_t>(first.run)];
      std::size_t j = i + 1;
      float x1 = w.placed[i].x + first.advance;
      while (j < w.placed.size()) {
        const Work::Item& next = w.items[static_cast<std::size_t>(w.placed[j].item)];
        const TextRun& nextRun = rich_.runs[static_cast<std::size_t>(next.run)];
        // Neighbouring runs that agree in these three are joined, which gives one unbroken
        // underline across, say, a change to bold. Its thickness and position come from the first
        // run.
        if (nextRun.underline != run.underline || nextRun.link != run.link || nextRun.color != run.color) break;
        x1 = w.placed[j].x + next.advance;
        ++j;
      }
      const float sx = left + w.placed[i].x * unitsPerPixel, ex = left + x1 * unitsPerPixel;
      if (run.underline && ex > sx) {
        const FontMetrics& m = w.runFaces[static_cast<std::size_t>(first.run)].metrics;
        const float thickness = m.underlineThickness * unitsPerPixel;
        const float y = baseline + m.underlinePosition * unitsPerPixel;
        quads_.push_back(TextQuad{Rect(sx, y - thickness * 0.5f, ex - sx, thickness), UvRect::Full(), nullptr, run.color,
                                  run.link});
      }
      // A link that wraps gets a box on each shown line, and bidi order can split it into several
      // on one line. Boxes cover the full line height, not just the glyphs.
      if (run.link >= 0 && run.link < static_cast<int>(links_.size()) && ex > sx)
        links_[static_cast<std::size_t>(run.link)].rects.push_back(Rect(sx, lineTop - lineHeight, ex - sx, lineHeight));
      i = j;
    }
  }
}

void TextLayout::Emit(DrawList& list, const Affine2D& toTarget, Color tint) const {
  // One generation of difference is allowed because the build itself may have started the atlas
  // over after noting its number.
  if (!atlas_ || atlas_->generation() > generation_ + 1) return;  // its pages are gone
  if (Runtime* world = Runtime::Current()) ++world->work().textEmits;
  const bool snap = toTarget.axisAligned() && toTarget.finite();
  for (const TextQuad& q : quads_) {
    const Color color = q.color * tint;
    // Written as a negation so that a NaN alpha is skipped too.
    if (!(color.a > 0.f)) continue;
    if (!snap) {
      list.AddRect(q.texture, toTarget, q.rect, q.uv, color);
      continue;
    }
    // Whole pixels for the top-left corner keep glyphs as sharp as they were rasterized.
    const Vector2 a = toTarget.Apply({q.rect.xMin(), q.rect.yMax()});
    const Vector2 b = toTarget.Apply({q.rect.xMax(), q.rect.yMin()});
    const float x0 = std::round(std::min(a.x, b.x)), y0 = std::round(std::min(a.y, b.y));
    // The size is rounded apart from the position: 10.4 to 17.6 becomes 7 pixels wide starting at
    // 10. At least one pixel remains, so a thin underline does not vanish when scaled down.
    const float width = std::max(1.f, std::round(std::fabs(b.x - a.x))), height = std::max(1.f, std::round(std::fabs(b.y - a.y)));
    // Mirrored maps keep their mirroring through the texture coordinates.
    UvRect uv = q.uv;
    if (b.x < a.x) std::swap(uv.u0, uv.u1);
    if (b.y < a.y) std::swap(uv.v0, uv.v1);
    const Vector2 corners[4] = {{x0, y0}, {x0 + width, y0}, {x0 + width, y0 + height}, {x0, y0 + height}};
    list.AddQuad(q.texture, corners, uv, color);
  }
}

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings, float maxWidth, FontLibrary* library) {
  // The library's shared layout also keeps its last result, so measuring the same text again
  // returns early from Build.
  TextLayout& layout = (library ? *library : FontLibrary::Current()).measurer();
  TextSettings s = settings;
  // Alignment does not affect the size; fixing it lets calls that differ in nothing else share the
  // kept result.
  s.alignment = TextAnchor::UpperLeft;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // The rect below has no height, so every size would count as overflowing and best fit would
  // settle on the minimum.
  s.resizeTextForBestFit = false;
  const bool unbounded = !std::isfinite(maxWidth);
  if (unbounded) s.horizontalOverflow = HorizontalWrapMode::Overflow;
  // An infinite width is not put into the rect; wrapping is already off then, and zero stands in.
  layout.Build(text, s, Rect(0.f, 0.f, unbounded ? 0.f : maxWidth, 0.f));
  return {layout.preferredWidth(), layout.preferredHeight()};
}

}  // namespace engine
