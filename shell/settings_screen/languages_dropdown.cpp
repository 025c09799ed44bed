/*
 * Shows the selectable languages in a dropdown and reports a pick as a language, not a row number.
 * Configure builds languages_ and the option texts in the same order, so row i always means
 * languages_[i]. It can run again: the old listener goes first, then list, selection and listener
 * are rebuilt.
 */
#include "shell/settings_screen/languages_dropdown.h"

#include <algorithm>

#include "shell/localization/right_to_left_text_shaper.h"

std::string LanguagesDropdown::OptionText(Language language) {
  return RightToLeftTextShaper::Fix(LocalizationConstants::LanguageKeyToFullName(language), language == Language::ar);
}

void LanguagesDropdown::Configure(Language initial, std::function<void(Language)> callback) {
  if (!dropdown) return;
  changed_.Reset();
  dropdown->ClearOptions();
  languages_ = LocalizationConstants::supportedLanguages();
  std::vector<std::string> names;
  for (Language language : languages_) names.push_back(OptionText(language));
  dropdown->AddOptions(names);
  auto at = std::find(languages_.begin(), languages_.end(), initial);
  if (at != languages_.end()) dropdown->SetValueWithoutNotify(static_cast<int>(at - languages_.begin()));
  dropdown->RefreshShownValue();
  engine::Ref<LanguagesDropdown> self(this);
  // Bounds-checked, since the index comes from the widget.
  changed_ = dropdown->onValueChanged.AddListener([self, callback](int index) {
    if (self && callback && index >= 0 && index < static_cast<int>(self->languages_.size()))
      callback(self->languages_[static_cast<std::size_t>(index)]);
  });
}
