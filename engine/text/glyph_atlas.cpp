/*
 * Rasterizes glyphs through FreeType, packs them as white pixels with alpha onto shared pages and
 * remembers where they landed. Get and ReplacementBox build a key, look it up and, on a miss, hand
 * pixels to Store, which fills the last page, opens another or starts the atlas over. A glyph that
 * fails to load or render is stored too, as an image without a texture, so it is not tried again
 * before a restart. The returned references point into the map that a restart clears, so copy an
 * image that must outlive further requests.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/text/freetype_face.h"

#include FT_OUTLINE_H

namespace engine {

namespace {

// From the top: font id from bit 42, 14 bits of pixel size, bold, italic, then 26 bits of glyph
// index. The fields must not overlap, or two glyphs would share one image.
std::uint64_t Key(std::uint32_t fontId, std::uint32_t glyphIndex, int pixelSize, bool bold, bool italic = false) {
  return (static_cast<std::uint64_t>(fontId) << 42) | (static_cast<std::uint64_t>(pixelSize & 0x3FFF) << 28) |
         (static_cast<std::uint64_t>(bold) << 27) | (static_cast<std::uint64_t>(italic) << 26) |
         (glyphIndex & 0x3FFFFFFu);
}

// Coverage to alpha: a slight lift keeps thin stems visible when blended in display space.
const std::array<std::uint8_t, 256>& CoverageCurve() {
  static const std::array<std::uint8_t, 256> curve = [] {
    std::array<std::uint8_t, 256> c{};
    // The ends stay fixed at 0 and 255 while the middle rises: coverage 64 becomes 81 and 128
    // becomes 144.
    for (int i = 0; i < 256; ++i)
      c[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(std::lround(255.0 * std::pow(static_cast<double>(i) / 255.0, 1.0 / 1.2)));
    return c;
  }();
  return curve;
}

}  // namespace

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

const GlyphImage& GlyphAtlas::Store(std::uint64_t key, const std::uint8_t* coverage, int pitch, int width, int height,
                                    int left, int top, float advance) {
  GlyphImage image;
  image.left = left;
  image.top = top;
  image.width = width;
  image.height = height;
  image.advance = advance;
  // An empty or oversized glyph (over 1022 pixels a side) takes no page space, yet its advance is
  // still stored so the pen can move on.
  if (width > 0 && height > 0 && width <= kPageSize - 2 && height <= kPageSize - 2) {
    // Shelf packing with a pixel of air around every glyph, so bilinear sampling never
    // reaches a neighbour.
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    const bool fitsPage = page && width <= page->side - 2 && height <= page->side - 2;
    // With x at 500 on a 512 page, a glyph 20 wide would need 521, so a new shelf starts below the
    // tallest glyph of this one.
    if (fitsPage && page->x + width + 1 > page->side) {
      page->x = 1;
      page->y += page->rowHeight + 1;
      page->rowHeight = 0;
    }
    if (!fitsPage || page->y + height + 1 > page->side) {
      // Moving pages_ into retired_ frees the pages retired before. The map is cleared with it,
      // since its images point at the old pages.
      if (pages_.size() >= kMaxPages) {
        // Start over; what was handed out stays valid for one more generation.
        retired_ = std::move(pages_);
        pages_.clear();
        glyphs_.clear();
        ++generation_;
      }
      const bool small = pages_.empty() && width <= kFirstPageSize - 2 && height <= kFirstPageSize - 2;
      const int side = small ? kFirstPageSize : kPageSize;
      pages_.push_back(Page{std::make_unique<Texture>(side, side, Color32{255, 255, 255, 0})});
      // push_back may move the Page objects, so the pointer is taken again. The textures sit
      // behind unique_ptr and keep their addresses, which stored images rely on.
      page = &pages_.back();
      page->side = side;
      page->texture->filterMode = FilterMode::Bilinear;
    }
    Texture& texture = *page->texture;
    const auto& curve = CoverageCurve();
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = coverage + static_cast<std::ptrdiff_t>(y) * pitch;
      Color32* out = &texture.At(page->x, page->y + y);
      for (int x = 0; x < width; ++x) out[x] = Color32{255, 255, 255, curve[row[x]]};
    }
    texture.MarkChanged();
    const float size = static_cast<float>(page->side);
    image.texture = &texture;
    image.uv = {static_cast<float>(page->x) / size, static_cast<float>(page->y) / size,
                static_cast<float>(page->x + width) / size, static_cast<float>(page->y + height) / size};
    page->x += width + 1;
    page->rowHeight = std::max(page->rowHeight, height);
  }
  return glyphs_.emplace(key, image).first->second;
}

const GlyphImage& GlyphAtlas::Get(const Font& font, std::uint32_t glyphIndex, int pixelSize, bool syntheticBold,
                                  bool syntheticItalic) {
  const std::uint64_t key = Key(font.id(), glyphIndex, pixelSize, syntheticBold, syntheticItalic);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Font::Face& face = font.face();
  FT_Face f = face.face;
  // The face is shared by the sizes of a font, so its size must be set before the glyph is loaded.
  if (!face.SetSize(pixelSize) || FT_Load_Glyph(f, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
    return Store(key, nullptr, 0, 0, 0, 0, 0, 0.f);
  FT_GlyphSlot slot = f->glyph;
  // FreeType gives this advance in 16.16 fixed point.
  float advance = static_cast<float>(slot->linearHoriAdvance) / 65536.f;
  if (syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // In 1/64 pixel: a twentieth of the size, at least half a pixel. Size 20 gives 64, one pixel,
    // and the advance grows by as much.
    const FT_Pos strength = std::max<FT_Pos>(32, pixelSize * 64 / 20);
    FT_Outline_Embolden(&slot->outline, strength);
    advance += static_cast<float>(strength) / 64.f;
  }
  if (syntheticItalic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // About 12 degrees of slant, about the baseline.
    const FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  // Outline changes must come before this call, which replaces the outline in the slot with a
  // bitmap.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return Store(key, nullptr, 0, 0, 0, 0, 0, advance);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return Store(key, nullptr, 0, 0, 0, 0, 0, advance);
  return Store(key, bitmap.buffer, bitmap.pitch, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
               slot->bitmap_left, slot->bitmap_top, advance);
}

// Filed under font id 0 with the pixel size as glyph index. At size 20 the box is 11 by 14 with a
// stroke of 1 and an advance of 13; its top equals its height, so it stands on the baseline.
const GlyphImage& GlyphAtlas::ReplacementBox(int pixelSize) {
  const std::uint64_t key = Key(0, static_cast<std::uint32_t>(pixelSize), pixelSize, false);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const int width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.55f)));
  const int height = std::max(4, static_cast<int>(std::lround(pixelSize * 0.72f)));
  const int stroke = std::max(1, pixelSize / 14);
  std::vector<std::uint8_t> box(static_cast<std::size_t>(width * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x < stroke || y < stroke || x >= width - stroke || y >= height - stroke)
        box[static_cast<std::size_t>(y * width + x)] = 255;
  const int left = std::max(1, pixelSize / 12);
  return Store(key, box.data(), width, width, height, left, height, static_cast<float>(width + 2 * left));
}

}  // namespace engine
