#pragma once
// Puts one consent text (TermsLocalisation) into the label on its object when it starts;
// a missing text empties the label.
#include "engine/core/component.h"
#include "engine/runtime/type_name.h"

class TermsAndConditionsLocalizer final : public engine::Copyable<TermsAndConditionsLocalizer> {
 public:
  // The value's name is the text key.
  enum class Text : int {
    title = 0,
    header = 1,
    terms = 2,
    footer = 3,
    button_agree = 4,
    button_decline = 5,
    toggle_title = 6,
    toggle_info = 7,
  };

  Text text = Text::title;

  static const char* KeyOf(Text text);
  void Start() override;
};

GAME_TYPE_NAME(TermsAndConditionsLocalizer, "TermsAndConditionsLocalizer")
