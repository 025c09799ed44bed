/*
 * Finds the installed font files once, at construction, and opens them on demand. Lookups by
 * family and style turn the names into file stems, match them against the scanned list and go
 * through Open, which shares one Font per path. A character that a font lacks is sought in the
 * fallback families first and then in a coverage index of the scanned files, built on first need.
 * Opened fonts, restyled fonts and character searches are remembered, so repeated layout stays
 * cheap.
 */
#include "engine/text/font_library.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"
#include "engine/text/freetype_face.h"
#include "engine/text/text_layout.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsFontFile(const fs::path& path) {
  std::string ext = path.extension().string();
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // non-ASCII bytes may be where char is signed.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf" || ext == ".otf";
}

std::vector<fs::path> SearchFolders() {
  std::vector<fs::path> folders;
  if (const char* extra = std::getenv("GAME_FONT_PATH")) {
    std::string_view list(extra);
    // Empty parts are skipped: "/a::/b" yields "/a", then nothing, then "/b", where no colon is
    // left and the loop ends.
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view part = list.substr(0, colon);
      if (!part.empty()) folders.emplace_back(part);
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  folders.emplace_back("/usr/share/fonts");
  folders.emplace_back("/usr/local/share/fonts");
  if (const char* home = std::getenv("HOME")) folders.emplace_back(fs::path(home) / ".fonts");
  return folders;
}

// File-name stems of a family in a style, as Debian's font packages name them.
std::vector<std::string> Stems(std::string_view family, FontStyle style) {
  std::string base;
  for (char c : family)
    if (c != ' ') base += c;
  // "DejaVu Sans" in Bold becomes "DejaVuSans-Bold". The order within a list matters, as OpenStyle
  // returns the first stem that opens.
  switch (style) {
    case FontStyle::Normal: return {base, base + "-Regular", base + "-Book"};
    case FontStyle::Bold: return {base + "-Bold"};
    case FontStyle::Italic: return {base + "-Italic", base + "-Oblique"};
    case FontStyle::BoldAndItalic: return {base + "-BoldItalic", base + "-BoldOblique"};
  }
  return {base};
}

// Families tried, in order, for a character the label's font lacks.
constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "Noto Sans", "Noto Sans Arabic", "Noto Naskh Arabic",
                                             "Noto Sans Hebrew", "Noto Sans Symbols", "Noto Sans Symbols2",
                                             "DejaVu Sans Mono"};

}  // namespace

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw InvalidOperationException("FreeType could not be started.");
  std::error_code ec;
  for (const fs::path& folder : SearchFolders()) {
    // Absent folders are passed over, and errors while walking go into ec, so an unreadable folder
    // does not throw.
    if (!fs::is_directory(folder, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && IsFontFile(it->path())) files_.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the choice between equal stems repeatable and
  // puts duplicates side by side for unique.
  std::sort(files_.begin(), files_.end());
  files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
  // stems_[i] belongs to files_[i], and the coverage index stores positions in files_ too, so the
  // list must not change after this.
  for (const fs::path& file : files_) stems_.push_back(file.stem().string());
}

TextLayout& FontLibrary::measurer() {
  if (!measurer_) measurer_ = std::make_unique<TextLayout>(this);
  return *measurer_;
}

FontLibrary::~FontLibrary() {
  measurer_.reset();
  // Fonts hold faces of impl_'s FreeType; they go first. Fonts still shared elsewhere keep
  // their faces, which FreeType's shutdown then frees with it.
  searched_.clear();
  fallbacks_.clear();
  styled_.clear();
  default_.reset();
  opened_.clear();
}

FontLibrary& FontLibrary::Current() {
  Runtime* world = Runtime::Current();
  if (!world) throw InvalidOperationException("Fonts need a running world.");
  return world->Service<FontLibrary>();
}

std::shared_ptr<const Font> FontLibrary::Open(const fs::path& path) {
  const std::string key = path.string();
  // Only successful opens are stored; a file that fails is tried again on the next request.
  if (auto it = opened_.find(key); it != opened_.end()) return it->second;
  auto face = std::make_unique<Font::Face>();
  if (FT_New_Face(impl_->library, key.c_str(), 0, &face->face) != 0 || !face->face) return nullptr;
  // Faces with bitmap strikes alone are refused.
  if (!FT_IS_SCALABLE(face->face)) return nullptr;
  FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
  auto font = std::make_shared<const Font>(*this, path, std::move(face));
  opened_.emplace(key, font);
  return font;
}

std::shared_ptr<const Font> FontLibrary::LoadFile(const fs::path& path) { return Open(path); }

// Stems are the outer loop, so a preferred stem wins wherever its file lies in the list. A file
// that fails to open passes the search on to the next match.
std::shared_ptr<const Font> FontLibrary::OpenStyle(std::string_view family, FontStyle style) {
  for (const std::string& stem : Stems(family, style))
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (stems_[i] == stem)
        if (auto font = Open(files_[i])) return font;
  return nullptr;
}

// A missing style falls back to the family's Normal one; null means that neither was found.
std::shared_ptr<const Font> FontLibrary::Find(std::string_view family, FontStyle style) {
  if (auto font = OpenStyle(family, style)) return font;
  return style == FontStyle::Normal ? nullptr : OpenStyle(family, FontStyle::Normal);
}

std::shared_ptr<const Font> FontLibrary::WithStyle(const std::shared_ptr<const Font>& font, FontStyle style) {
  if (!font) return font;
  const bool wantBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool wantItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  if (font->bold() == wantBold && font->italic() == wantItalic) return font;
  // Layouts ask for every run of every label: answered from memory after the first time.
  const std::uint64_t key = (static_cast<std::uint64_t>(font->id()) << 2) | static_cast<std::uint64_t>(style);
  // The style fills the low two bits of the key: font 5 in BoldAndItalic gives 5 * 4 + 3 = 23. A
  // stored null records that no such style was found, and the original font is answered without
  // another search.
  if (auto it = styled_.find(key); it != styled_.end()) return it->second ? it->second : font;
  auto found = OpenStyle(font->familyName(), style);
  styled_.emplace(key, found);
  return found ? found : font;
}

void FontLibrary::LoadFallbacks() {
  if (fallbacksLoaded_) return;
  // Set before the search, so families that are not installed are looked for once and then stay
  // out of the list.
  fallbacksLoaded_ = true;
  for (const char* family : kFallbackFamilies)
    if (auto font = Find(family)) fallbacks_.push_back(std::move(font));
}

// Tries the default family, the first available fallback, then the first scanned file that opens,
// and keeps the winner. It throws when none opens, so callers never get null.
std::shared_ptr<const Font> FontLibrary::DefaultFont() {
  if (default_) return default_;
  if ((default_ = Find(kDefaultFamily))) return default_;
  LoadFallbacks();
  if (!fallbacks_.empty()) return default_ = fallbacks_.front();
  for (const fs::path& file : files_)
    if ((default_ = Open(file))) return default_;
  throw InvalidOperationException("No font is installed (the fonts-dejavu-core package provides the default).");
}

// Returns a bare pointer: either the caller's own font or one the library keeps alive. Null means
// no font was found for the character.
const Font* FontLibrary::FontFor(const Font& font, char32_t codePoint) {
  if (font.HasCharacter(codePoint)) return &font;
  LoadFallbacks();
  for (const auto& fallback : fallbacks_)
    if (fallback->HasCharacter(codePoint)) return fallback.get();
  // Failed searches are stored as null too, so a character nobody has costs one walk over the
  // index.
  if (auto it = searched_.find(codePoint); it != searched_.end()) return it->second;
  IndexCoverage();
  const Font* found = nullptr;
  for (const Coverage& c : coverage_) {
    // Ranges are ascending and disjoint, so only the one before the first that starts beyond
    // codePoint can hold it. With 32-126 and 160-255, code 130 lands on the second; the one before
    // ends at 126, so the file is skipped.
    const auto at = std::upper_bound(c.ranges.begin(), c.ranges.end(), codePoint,
                                     [](char32_t cp, const std::pair<char32_t, char32_t>& r) { return cp < r.first; });
    if (at == c.ranges.begin() || std::prev(at)->second < codePoint) continue;
    // The index closed its face, so the file is opened properly here; opened_ then keeps the font
    // alive behind the raw pointer.
    if (auto font = Open(files_[c.file]); font && font->HasCharacter(codePoint)) {
      found = font.get();
      break;
    }
  }
  searched_.emplace(codePoint, found);
  return found;
}

void FontLibrary::IndexCoverage() {
  if (coverageIndexed_) return;
  coverageIndexed_ = true;
  // Each file is opened once, its character map read into ranges, and closed again.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->library, files_[i].string().c_str(), 0, &face) != 0 || !face) continue;
    Coverage coverage{i, {}};
    if (FT_IS_SCALABLE(face) && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
      FT_UInt glyph = 0;
      // FreeType walks the codes in ascending order and sets glyph to 0 at the end.
      for (FT_ULong cp = FT_Get_First_Char(face, &glyph); glyph != 0; cp = FT_Get_Next_Char(face, cp, &glyph)) {
        const auto c = static_cast<char32_t>(cp);
        // Consecutive codes extend the last range: 65, 66, 67, 97 become 65-67 and 97-97.
        if (!coverage.ranges.empty() && coverage.ranges.back().second + 1 == c)
          coverage.ranges.back().second = c;
        else
          coverage.ranges.emplace_back(c, c);
      }
    }
    FT_Done_Face(face);
    if (!coverage.ranges.empty()) coverage_.push_back(std::move(coverage));
  }
}

}  // namespace engine
