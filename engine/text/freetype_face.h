#pragma once
// FreeType handles behind Font and FontLibrary. Internal to engine/text.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/text/font.h"
#include "engine/text/font_library.h"

namespace engine {

struct Font::Face {
  FT_Face face = nullptr;
  int pixelSize = 0;  // the size last set on face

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
