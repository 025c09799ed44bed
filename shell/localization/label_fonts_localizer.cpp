/*
 * Collects the labels this component is responsible for and passes each to
 * FontsLocalizationService. Both Localize overloads use the same selection, so doNotLocalize
 * switches off the first pass and language changes alike.
 */
#include "shell/localization/label_fonts_localizer.h"

#include "engine/core/game_object.h"
#include "shell/localization/fonts_localization_service.h"

std::vector<engine::Ref<engine::Label>> LabelFontsLocalizer::HandledLabels() const {
  std::vector<engine::Ref<engine::Label>> handled;
  if (doNotLocalize) return handled;
  for (auto& label : gameObject().GetComponentsInChildren<engine::Label>(true)) {
    engine::GameObject& owner = label->gameObject();
    // A label on this very object is kept although the object has a localizer, namely this one.
    // For other labels only their own object is tested, not the objects in between.
    if (&owner == &gameObject() || !owner.GetComponent<LabelFontsLocalizer>()) handled.push_back(label);
  }
  return handled;
}

void LabelFontsLocalizer::Localize() {
  for (auto& label : HandledLabels()) FontsLocalizationService::Instance().LocalizeLabel(*label);
}

void LabelFontsLocalizer::Localize(const std::shared_ptr<const FontsLocalizationConfig>& previousConfig,
                                   LocalizationConstants::CharsetType previousCharset) {
  for (auto& label : HandledLabels())
    FontsLocalizationService::Instance().LocalizeLabel(*label, previousConfig, previousCharset);
}
