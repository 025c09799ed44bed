#include "shell/localization/fonts_localization_service.h"

#include "engine/core/resources.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "shell/localization/localization_service.h"

std::unique_ptr<FontsLocalizationService> FontsLocalizationService::_instance;

FontsLocalizationService& FontsLocalizationService::Instance() {
  if (!_instance) _instance.reset(new FontsLocalizationService());
  return *_instance;
}

void FontsLocalizationService::ResetForTests() { _instance.reset(); }

void FontsLocalizationService::Initialize() {
  if (_isInitialized) {
    engine::Log::Warning("Trying to initialize FontsLocalizationService twice");
    return;
  }
  LoadCurrentConfig();
  _isInitialized = true;
}

std::shared_ptr<const FontsLocalizationConfig> FontsLocalizationService::LoadConfig(CharsetType charset) {
  if (charset == CharsetType::standard) return nullptr;
  std::string path = std::string(CONFIGS_ROOT_PATH) + LocalizationConstants::NameOf(charset);
  auto text = engine::Resources::LoadText(path);
  if (!text) return nullptr;
  try {
    auto config = std::make_shared<FontsLocalizationConfig>(JSON::Deserialize<FontsLocalizationConfig>(*text));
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
  auto previousConfig = _activeConfig;
  auto previousCharset = _activeCharset;
  LoadCurrentConfig();
  (void)previousConfig;
  (void)previousCharset;
}
