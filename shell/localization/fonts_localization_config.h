#pragma once
// The font swap of one charset, read from "FontsLocalization/<charset>":
//   {"fontReplacements": [{"original": "DejaVu Sans", "replacement": "Noto Sans CJK JP"}],
//    "materialReplacements": [{"original": "Outline", "replacement": "OutlineCJK"}]}
// Fonts are installed font families, materials the labels' material presets; both are
// shared by name, so a name is the asset's identity.
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/json_fields.h"

using FontAsset = std::string;
using FontMaterial = std::string;

struct FontReplacementEntry {
  FontAsset original;
  FontAsset replacement;
  static void Describe(JsonFields<FontReplacementEntry>& f) {
    f.Field("original", &FontReplacementEntry::original).Field("replacement", &FontReplacementEntry::replacement);
  }
};

struct MaterialReplacementEntry {
  FontMaterial original;
  FontMaterial replacement;
  static void Describe(JsonFields<MaterialReplacementEntry>& f) {
    f.Field("original", &MaterialReplacementEntry::original)
        .Field("replacement", &MaterialReplacementEntry::replacement);
  }
};

class FontsLocalizationConfig {
 public:
  std::string name;
  std::vector<FontReplacementEntry> fontReplacements;
  std::vector<MaterialReplacementEntry> materialReplacements;

  static void Describe(JsonFields<FontsLocalizationConfig>& f) {
    f.Field("fontReplacements", &FontsLocalizationConfig::fontReplacements)
        .Field("materialReplacements", &FontsLocalizationConfig::materialReplacements);
  }

  // The partner of the first entry whose given side is the asset; none (and an error in
  // the log) when no entry has it.
  std::optional<FontAsset> FindReplacementForFont(const FontAsset& original) const;
  std::optional<FontAsset> FindOriginalForFont(const FontAsset& replacement) const;
  std::optional<FontMaterial> FindReplacementForMaterial(const FontMaterial& original) const;
  std::optional<FontMaterial> FindOriginalForMaterial(const FontMaterial& replacement) const;
};
