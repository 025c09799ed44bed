#pragma once
// Swaps the fonts of rich text labels for scripts the standard fonts lack (Japanese,
// Chinese, Korean, Arabic, Thai): each such charset has a configuration pairing every
// standard font and material with its replacement. Follows every language load once
// initialised. A lazily made singleton for the process.
#include <map>
#include <memory>
#include <optional>

#include "engine/ui/label.h"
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

  // A label alone: its current font and material are the originals.
  void LocalizeLabel(engine::Label& label);
  // After a language change: the originals are looked up in the previous configuration (a
  // missing previous configuration counts as the standard charset).
  void LocalizeLabel(engine::Label& label, const std::shared_ptr<const FontsLocalizationConfig>& previousConfig,
                     CharsetType previousCharset);
  void LocalizeLabelWithOriginals(engine::Label& label, const FontAsset& originalFont,
                                  const FontMaterial& originalMaterial);
  // Every label localizer on an active object of the loaded scenes, with the previous setting.
  void LocalizePresentLabels(const std::shared_ptr<const FontsLocalizationConfig>& previousConfig,
                             CharsetType previousCharset);

  // A label's font and material as the configurations name them.
  static FontAsset FontOf(const engine::Label& label);
  static FontMaterial MaterialOf(const engine::Label& label);

 private:
  FontsLocalizationService() = default;
  void LoadCurrentConfig();

  std::shared_ptr<engine::Material> SharedMaterial(const FontMaterial& name);

  static std::unique_ptr<FontsLocalizationService> _instance;
  // Materials are shared presets: one object per name, so labels keep sharing them.
  std::map<FontMaterial, std::shared_ptr<engine::Material>> _materials;
  CharsetType _activeCharset = CharsetType::standard;
  std::shared_ptr<const FontsLocalizationConfig> _activeConfig;
  bool _isInitialized = false;
};
