/*
 * Looks up font and material pairs in either direction for one charset's configuration. The four
 * public methods differ only in the list they search, the side they match and the error text; one
 * template does the scan and logs a miss.
 */
#include "shell/localization/fonts_localization_config.h"

#include "engine/runtime/log.h"

namespace {

// The two member pointers set the direction: matching on original and returning replacement turns
// "DejaVu Sans" into "Noto Sans CJK JP", and swapping them goes back. The first match wins, so if
// two originals share a replacement, the way back gives the earlier one.
template <class Entry, class Asset>
std::optional<Asset> Partner(const std::vector<Entry>& entries, const Asset& asset, Asset Entry::*given,
                             Asset Entry::*partner, const char* error, const std::string& configName) {
  for (const Entry& entry : entries)
    if (entry.*given == asset) return entry.*partner;
  engine::Log::Error(std::string(error) + asset + " in " + configName);
  return std::nullopt;
}

}  // namespace

std::optional<FontAsset> FontsLocalizationConfig::FindReplacementForFont(const FontAsset& original) const {
  return Partner(fontReplacements, original, &FontReplacementEntry::original, &FontReplacementEntry::replacement,
                 "Font replacement not found For ", name);
}

std::optional<FontAsset> FontsLocalizationConfig::FindOriginalForFont(const FontAsset& replacement) const {
  return Partner(fontReplacements, replacement, &FontReplacementEntry::replacement, &FontReplacementEntry::original,
                 "Font original not found For ", name);
}

std::optional<FontMaterial> FontsLocalizationConfig::FindReplacementForMaterial(const FontMaterial& original) const {
  return Partner(materialReplacements, original, &MaterialReplacementEntry::original,
                 &MaterialReplacementEntry::replacement, "Material replacement not found For ", name);
}

std::optional<FontMaterial> FontsLocalizationConfig::FindOriginalForMaterial(const FontMaterial& replacement) const {
  return Partner(materialReplacements, replacement, &MaterialReplacementEntry::replacement,
                 &MaterialReplacementEntry::original, "Material original not found For ", name);
}
