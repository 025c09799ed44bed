/*
 * Swaps label fonts and materials to suit the charset of the current language. Initialize loads
 * the active configuration; HandleLanguageChanged loads the next one and passes the previous one
 * to the localizers, which hand their labels back to this service. Each swap starts from the
 * original names: a label already swapped is first traced back through the previous configuration,
 * then mapped through the active one. Until Initialize has run, language changes and both
 * LocalizeLabel overloads do nothing.
 */
#include "shell/localization/fonts_localization_service.h"

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/text/font_library.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "shell/localization/label_fonts_localizer.h"
#include "shell/localization/localization_service.h"

std::unique_ptr<FontsLocalizationService> FontsLocalizationService::_instance;

FontsLocalizationService& FontsLocalizationService::Instance() {
  if (!_instance) _instance.reset(new FontsLocalizationService());
  return *_instance;
}

void FontsLocalizationService::ResetForTests() { _instance.reset(); }

// Loads the configuration only; labels already on screen are not touched here.
void FontsLocalizationService::Initialize() {
  if (_isInitialized) {
    engine::Log::Warning("Trying to initialize FontsLocalizationService twice");
    return;
  }
  LoadCurrentConfig();
  _isInitialized = true;
}

// A missing resource gives null silently, while an unreadable one also logs an error. With null,
// labels are set to their original fonts, just as for the standard charset.
std::shared_ptr<const FontsLocalizationConfig> FontsLocalizationService::LoadConfig(CharsetType charset) {
  if (charset == CharsetType::standard) return nullptr;
  std::string path = std::string(CONFIGS_ROOT_PATH) + LocalizationConstants::NameOf(charset);
  auto text = engine::Resources::LoadText(path);
  if (!text) return nullptr;
  try {
    auto config = std::make_shared<FontsLocalizationConfig>(JSON::Deserialize<FontsLocalizationConfig>(*text));
    // The JSON has no name field; the path is stored so that failed lookups can say which
    // configuration they searched.
    config->name = path;
    return config;
  } catch (const std::exception& e) {
    engine::Log::Error("Font configuration " + path + " could not be read: " + e.what());
    return nullptr;
  }
}

void FontsLocalizationService::LoadCurrentConfig() {
  auto language = LocalizationService::GetCurrentLanguage();
  // A language without a charset (vi) is shown with the standard fonts.
  _activeCharset = LocalizationConstants::charsetForLanguage(language).value_or(CharsetType::standard);
  _activeConfig = LoadConfig(_activeCharset);
}

void FontsLocalizationService::HandleLanguageChanged() {
  if (!_isInitialized) return;
  // Both values must be saved before LoadCurrentConfig overwrites them, since labels on screen
  // still carry the previous replacements.
  auto previousConfig = _activeConfig;
  auto previousCharset = _activeCharset;
  LoadCurrentConfig();
  LocalizePresentLabels(previousConfig, previousCharset);
}

// A label without a font counts as using the library's default family, so it can still be matched
// by name.
FontAsset FontsLocalizationService::FontOf(const engine::Label& label) {
  return label.font ? label.font->familyName() : std::string(engine::FontLibrary::kDefaultFamily);
}

FontMaterial FontsLocalizationService::MaterialOf(const engine::Label& label) {
  return label.fontMaterial ? label.fontMaterial->name() : std::string("Default");
}

std::shared_ptr<engine::Material> FontsLocalizationService::SharedMaterial(const FontMaterial& name) {
  // The index operator inserts a null entry for a new name, which the next line fills. Later calls
  // with that name return the same object.
  auto& material = _materials[name];
  if (!material) material = std::make_shared<engine::Material>(name);
  return material;
}

// Takes the label's present font as the original, so it suits labels not yet swapped. A
// replacement font passed in here would be searched for among the originals.
void FontsLocalizationService::LocalizeLabel(engine::Label& label) {
  if (!_isInitialized) return;
  LocalizeLabelWithOriginals(label, FontOf(label), MaterialOf(label));
}

// From ja to zht, a label showing "Noto Sans CJK JP" is first traced back to "DejaVu Sans" through
// the ja configuration, and that name is then looked up in the zht one.
void FontsLocalizationService::LocalizeLabel(engine::Label& label,
                                             const std::shared_ptr<const FontsLocalizationConfig>& previousConfig,
                                             CharsetType previousCharset) {
  if (!_isInitialized) return;
  // Without a previous configuration nothing was swapped, so the current names already are the
  // originals.
  if (previousCharset == CharsetType::standard || !previousConfig) {
    LocalizeLabelWithOriginals(label, FontOf(label), MaterialOf(label));
    return;
  }
  auto font = previousConfig->FindOriginalForFont(FontOf(label));
  auto material = previousConfig->FindOriginalForMaterial(MaterialOf(label));
  if (!font || !material) {
    engine::Log::Error("Failed to localize font for label" + label.gameObject().name());
    return;
  }
  LocalizeLabelWithOriginals(label, *font, *material);
}

void FontsLocalizationService::LocalizeLabelWithOriginals(engine::Label& label, const FontAsset& originalFont,
                                                          const FontMaterial& originalMaterial) {
  std::optional<FontAsset> font = originalFont;
  std::optional<FontMaterial> material = originalMaterial;
  // With no active configuration the originals are applied as they are, which is how labels return
  // to the standard fonts.
  if (_activeConfig) {
    font = _activeConfig->FindReplacementForFont(originalFont);
    material = _activeConfig->FindReplacementForMaterial(originalMaterial);
  }
  std::shared_ptr<const engine::Font> fontObject;
  if (font) fontObject = engine::FontLibrary::Current().Find(*font);
  // Nothing is assigned until the font, its loaded object and the material are all found, so a
  // failure leaves the label unchanged rather than half swapped.
  if (!font || !material || !fontObject) {
    engine::Log::Error("Failed to localize font for label" + label.gameObject().name());
    return;
  }
  label.font = fontObject;
  label.fontMaterial = SharedMaterial(*material);
  label.Rebuild();
}

void FontsLocalizationService::LocalizePresentLabels(const std::shared_ptr<const FontsLocalizationConfig>& previousConfig,
                                                     CharsetType previousCharset) {
  for (auto& localizer : engine::FindObjectsOfType<LabelFontsLocalizer>())
    localizer->Localize(previousConfig, previousCharset);
}
