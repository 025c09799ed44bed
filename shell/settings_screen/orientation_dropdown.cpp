/*
 * Offers the two screen orientations in a dropdown and passes a chosen row back as an enum value.
 * The option texts are fixed in the language current when Configure runs, so a language change
 * needs another Configure call to refresh them. Row numbers index orientations_, which is refilled
 * together with the options.
 */
#include "shell/settings_screen/orientation_dropdown.h"

#include <algorithm>

#include "shell/localization/localization_service.h"
#include "shell/localization/right_to_left_text_shaper.h"

const std::vector<OrientationDropdown::Orientation>& OrientationDropdown::supportedOrientations() {
  static const std::vector<Orientation> orientations{Orientation::portrait, Orientation::landscape};
  return orientations;
}

void OrientationDropdown::Configure(Orientation initial, std::function<void(Orientation)> callback) {
  if (!dropdown) return;
  // Dropped before the options change, so a repeated call leaves one listener, not two.
  changed_.Reset();
  dropdown->ClearOptions();
  orientations_ = supportedOrientations();
  std::vector<std::string> names;
  for (Orientation orientation : orientations_)
    names.push_back(RightToLeftTextShaper::Fix(L::Format(orientation == Orientation::portrait ? "portrait" : "landscape"),
                                               LocalizationService::GetCurrentLanguage() == LocalizationConstants::Language::ar));
  dropdown->AddOptions(names);
  auto at = std::find(orientations_.begin(), orientations_.end(), initial);
  // Sets the row silently: filling the list must not count as the player choosing, which would
  // open the restart prompt.
  if (at != orientations_.end()) dropdown->SetValueWithoutNotify(static_cast<int>(at - orientations_.begin()));
  dropdown->RefreshShownValue();
  engine::Ref<OrientationDropdown> self(this);
  changed_ = dropdown->onValueChanged.AddListener([self, callback](int index) {
    if (self && callback && index >= 0 && index < static_cast<int>(self->orientations_.size()))
      callback(self->orientations_[static_cast<std::size_t>(index)]);
  });
}
