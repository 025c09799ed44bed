#pragma once
// The fonts a world uses: FreeType itself, the installed font files (Debian's
// fonts-dejavu-core and fonts-noto-core, under /usr/share/fonts, found at run time), the
// fonts opened so far, the fallback order for missing glyphs, and the glyph atlas.
//
//   FontLibrary& fonts = FontLibrary::Current();        // the running world's
//   std::shared_ptr<const Font> font = fonts.DefaultFont();  // DejaVu Sans
//   auto arabic = fonts.Find("Noto Sans Arabic");          // null when not installed
//
// A glyph missing from a font comes from the first fallback font that has it (DejaVu Sans,
// Noto Sans, Noto Sans Arabic, Noto Naskh Arabic, then any other installed font, searched
// once per character); when none has it, a replacement box is drawn, never nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

class Runtime;
class TextLayout;

class FontLibrary {
 public:
  // Searches the usual font folders (/usr/share/fonts, /usr/local/share/fonts, ~/.fonts and
  // the folders in GAME_FONT_PATH, colon-separated, first).
  FontLibrary();
  // For Runtime::Service.
  explicit FontLibrary(Runtime&) : FontLibrary() {}
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The current world's library, made on first use; InvalidOperationException without a world.
  static FontLibrary& Current();

  static constexpr const char* kDefaultFamily = "DejaVu Sans";

  // DejaVu Sans (else the first fallback font there is); InvalidOperationException when no
  // font at all is installed.
  std::shared_ptr<const Font> DefaultFont();
  // An installed font by family name ("DejaVu Sans", "Noto Sans Arabic") and style; the
  // regular style when the asked one is missing; null when the family is not installed.
  std::shared_ptr<const Font> Find(std::string_view family, FontStyle style = FontStyle::Normal);
  // A font file; null when it cannot be opened as a font.
  std::shared_ptr<const Font> LoadFile(const std::filesystem::path& path);
  // The same family in another style (bold for <b>), or the font itself.
  std::shared_ptr<const Font> WithStyle(const std::shared_ptr<const Font>& font, FontStyle style);

  // The font that draws a code point: font itself when it has it, else the first fallback
  // that has it, else null (draw a replacement box).
  const Font* FontFor(const Font& font, char32_t codePoint);

  // Font files found in the search folders, sorted.
  const std::vector<std::filesystem::path>& installedFiles() const { return files_; }

  GlyphAtlas& atlas() { return atlas_; }
  // A layout kept for measurements (TextLayout::Measure), so they reuse its buffers.
  TextLayout& measurer();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::shared_ptr<const Font> Open(const std::filesystem::path& path);
  void LoadFallbacks();

  // The file of a family in a style by its file name, or null.
  std::shared_ptr<const Font> OpenStyle(std::string_view family, FontStyle style);

  std::unique_ptr<Impl> impl_;  // FreeType's library; outlives the fonts below
  std::vector<std::filesystem::path> files_;
  std::vector<std::string> stems_;  // file names without folder and extension, as files_
  std::shared_ptr<const Font> default_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const Font>> styled_;  // by font id and style
  std::unordered_map<std::string, std::shared_ptr<const Font>> opened_;  // by path
  std::vector<std::shared_ptr<const Font>> fallbacks_;
  bool fallbacksLoaded_ = false;
  // The wide search: which code points every installed file covers (read once, on the
  // first character the fallbacks lack), and the answers found so far.
  struct Coverage {
    std::size_t file;
    std::vector<std::pair<char32_t, char32_t>> ranges;  // inclusive, sorted
  };
  void IndexCoverage();
  std::vector<Coverage> coverage_;
  bool coverageIndexed_ = false;
  std::unordered_map<char32_t, const Font*> searched_;
  GlyphAtlas atlas_;
  std::unique_ptr<TextLayout> measurer_;  // declared last: it uses the fonts and the atlas
};

}  // namespace engine
