#pragma once
// Rasterized glyphs, made on demand and packed into atlas textures of 1024 x 1024 pixels
// (white, coverage in alpha, so the draw list's tint colours them). A glyph is kept per font,
// glyph index, pixel size and synthetic style; adding glyphs bumps the page texture's
// version so draw back-ends upload it again.
//
// The atlas is bounded: when it would need more than kMaxPages pages it starts over. The
// pages it drops stay alive until it starts over once more, so glyphs handed out before
// stay drawable meanwhile; generation() counts the restarts, and layouts built two or more
// generations ago must be built again before they are drawn.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Font;

struct GlyphImage {
  const Texture* texture = nullptr;  // null for glyphs without pixels (spaces)
  UvRect uv;
  // Placement in pixels relative to the pen on the baseline: left and top bearing (y up), size.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  float advance = 0.f;  // pen advance in pixels (unhinted, fractional)
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // The first page of a generation is smaller: the texts of a screen or two fit in it, and
  // every page is kept as pixels, uploaded to the device and, for the software renderer,
  // premultiplied, so a page mostly empty would cost three times its size.
  static constexpr int kFirstPageSize = 512;
  static constexpr std::size_t kMaxPages = 12;

  GlyphAtlas();
  ~GlyphAtlas();

  // The glyph of font at pixelSize, rasterized on first use; synthetic bold thickens the
  // outline and synthetic italic slants it, for families without those styles installed.
  const GlyphImage& Get(const Font& font, std::uint32_t glyphIndex, int pixelSize, bool syntheticBold,
                        bool syntheticItalic = false);
  // A hollow box of the size of a capital letter, for code points no font has.
  const GlyphImage& ReplacementBox(int pixelSize);

  std::size_t glyphCount() const { return glyphs_.size(); }
  std::size_t pageCount() const { return pages_.size(); }
  std::uint64_t generation() const { return generation_; }

 private:
  struct Page {
    std::unique_ptr<Texture> texture;
    int x = 1, y = 1, rowHeight = 0;  // the shelf being filled
    int side = kPageSize;
  };
  const GlyphImage& Store(std::uint64_t key, const std::uint8_t* coverage, int pitch, int width, int height, int left,
                          int top, float advance);

  std::vector<Page> pages_;
  std::vector<Page> retired_;  // the pages of the generation before
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
