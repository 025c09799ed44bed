#pragma once
// FreeType handles behind Font and FontLibrary. Internal to engine/text.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_library.h"

namespace engine {

// What a layout needs of one character drawn from a face at a size and style: the font
// that has it (the face itself or a fallback; null for the replacement box), its glyph and
// its image with the advance. Answers stay valid while the atlas keeps its generation.
struct CachedGlyph {
  const Font* font = nullptr;
  std::uint32_t glyph = 0;
  GlyphImage image;
};

struct GlyphCache {
  int pixelSize = 0;
  bool bold = false, italic = false;  // what the run asks for
  std::uint64_t generation = 0;       // the atlas generation the answers belong to
  std::bitset<128> known;
  std::array<CachedGlyph, 128> ascii;
  std::unordered_map<char32_t, CachedGlyph> other;
};

struct Font::Face {
  FT_Face face = nullptr;
  int pixelSize = 0;  // the size last set on face
  // Per size and style, the characters laid out so far; a few sizes kept, the oldest
  // replaced first (best fit walks through many sizes once).
  static constexpr std::size_t kCachedSizes = 8;
  std::vector<std::unique_ptr<GlyphCache>> caches;
  std::size_t nextReplaced = 0;
  // Kerning of glyph pairs at a size, looked up before: direct-mapped, made on first use.
  struct KerningEntry {
    std::uint32_t left = 0, right = 0;
    int pixelSize = 0;  // 0: empty
    float delta = 0.f;  // pixels
  };
  static constexpr std::size_t kKerningEntries = 1024;
  std::unique_ptr<std::array<KerningEntry, kKerningEntries>> kerning;

  ~Face() {
    if (face) FT_Done_Face(face);
  }
  // Sets the pixel size when it differs from the last one; false when the font refuses it.
  bool SetSize(int size) {
    if (size == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    pixelSize = size;
    return true;
  }
};

struct FontLibrary::Impl {
  FT_Library library = nullptr;
  ~Impl() {
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace engine
