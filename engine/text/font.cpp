/*
 * Reads a face's names and style flags once at construction, and answers glyph queries from the
 * face it owns.
 */
#include "engine/text/font.h"

#include <atomic>

#include "engine/text/freetype_face.h"

namespace engine {

namespace {
std::uint32_t NextFontId() {
  // Ids only key glyph caches; they never repeat in a process.
  static std::atomic<std::uint32_t> next{1};
  // Relaxed order is enough: ids need to be unique, and they order no other memory.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Font::Font(FontLibrary& library, std::filesystem::path path, std::unique_ptr<Face> face)
    : library_(&library), path_(std::move(path)), face_(std::move(face)), id_(NextFontId()) {
  // The parameter has been moved from by now, so the face is reached through the member.
  FT_Face f = face_->face;
  familyName_ = f->family_name ? f->family_name : path_.stem().string();
  styleName_ = f->style_name ? f->style_name : "Regular";
  bold_ = (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  italic_ = (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

Font::~Font() = default;

bool Font::HasCharacter(char32_t codePoint) const { return FT_Get_Char_Index(face_->face, codePoint) != 0; }

}  // namespace engine
