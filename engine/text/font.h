#pragma once
// A typeface file opened through FreeType, shared by every label that uses it. Fonts come
// from a FontLibrary (installed Debian font packages, found at run time); a glyph a font
// lacks is taken from the library's fallback fonts when text is laid out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FontLibrary;

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
 public:
  struct Face;  // FreeType's face, private to the text module

  Font(FontLibrary& library, std::filesystem::path path, std::unique_ptr<Face> face);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& familyName() const { return familyName_; }
  const std::string& styleName() const { return styleName_; }
  const std::filesystem::path& path() const { return path_; }
  bool bold() const { return bold_; }
  bool italic() const { return italic_; }
  // Whether the font itself (no fallback) has a glyph for the code point.
  bool HasCharacter(char32_t codePoint) const;

  // A process-unique number (glyph cache keys).
  std::uint32_t id() const { return id_; }
  Face& face() const { return *face_; }
  FontLibrary& library() const { return *library_; }

 private:
  FontLibrary* library_;
  std::filesystem::path path_;
  std::unique_ptr<Face> face_;
  std::string familyName_;
  std::string styleName_;
  bool bold_ = false;
  bool italic_ = false;
  std::uint32_t id_;
};

}  // namespace engine
