/*
 * Translates the chosen text into its key and writes the matching consent text into the label
 * once, at start, so the texts have to be initialised earlier.
 */
#include "shell/prompts/terms_and_conditions_localizer.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "shell/remote_config/terms_localisation.h"

const char* TermsAndConditionsLocalizer::KeyOf(Text text) {
  switch (text) {
    case Text::title: return "title";
    case Text::header: return "header";
    case Text::terms: return "terms";
    case Text::footer: return "footer";
    case Text::button_agree: return "button_agree";
    case Text::button_decline: return "button_decline";
    case Text::toggle_title: return "toggle_title";
    case Text::toggle_info: return "toggle_info";
  }
  // Reached only by a number that matches none of the enum's values.
  return "";
}

void TermsAndConditionsLocalizer::Start() {
  auto label = GetComponent<engine::Label>();
  if (!label) return;
  label->text = TermsLocalisation::GetLocalization(KeyOf(text)).value_or(std::string());
}
