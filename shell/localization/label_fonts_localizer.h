#pragma once
// Applies the current charset's font swap to the rich labels on its object and below it
// (inactive ones too), except labels on objects that carry a localizer of their own.
// Every scene root carries one.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/label.h"
#include "shell/localization/fonts_localization_config.h"
#include "shell/localization/localization_constants.h"

class LabelFontsLocalizer : public engine::Copyable<LabelFontsLocalizer> {
 public:
  bool doNotLocalize = false;

  // Fresh: the labels' current fonts are the originals.
  void Localize();
  // After a language change: the originals are found through the previous configuration.
  void Localize(const std::shared_ptr<const FontsLocalizationConfig>& previousConfig,
                LocalizationConstants::CharsetType previousCharset);

  void Start() override { Localize(); }

  std::vector<engine::Ref<engine::Label>> HandledLabels() const;
};
