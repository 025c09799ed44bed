#pragma once
// Swaps the fonts of rich text labels for scripts the standard fonts lack (Japanese,
// Chinese, Korean, Arabic, Thai): each such charset has a configuration pairing every
// standard font and material with its replacement. Follows every language load once
// initialised. A lazily made singleton for the process.
#include <memory>
#include <optional>

#include "shell/localization/fonts_localization_config.h"
#include "shell/localization/localization_constants.h"

class FontsLocalizationService {
 public:
  using CharsetType = LocalizationConstants::CharsetType;
  static constexpr const char* CONFIGS_ROOT_PATH = "FontsLocalization/";

  static FontsLocalizationService& Instance();
  static void ResetForTests();

  void Initialize();
  bool IsInitialized() const { return _isInitialized; }
  void HandleLanguageChanged();

  CharsetType activeCharset() const { return _activeCharset; }
  const std::shared_ptr<const FontsLocalizationConfig>& activeConfig() const { return _activeConfig; }

  // The configuration of a charset; none for standard and for a missing resource.
  static std::shared_ptr<const FontsLocalizationConfig> LoadConfig(CharsetType charset);

 private:
  FontsLocalizationService() = default;
  void LoadCurrentConfig();

  static std::unique_ptr<FontsLocalizationService> _instance;
  CharsetType _activeCharset = CharsetType::standard;
  std::shared_ptr<const FontsLocalizationConfig> _activeConfig;
  bool _isInitialized = false;
};
