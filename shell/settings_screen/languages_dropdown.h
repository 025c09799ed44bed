#pragma once
// The settings screen's language list: every language a player can choose, in menu order,
// under its own name (the Arabic one shaped for right-to-left display).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/dropdown.h"
#include "shell/localization/localization_constants.h"

class LanguagesDropdown final : public engine::Copyable<LanguagesDropdown> {
 public:
  using Language = LocalizationConstants::Language;

  engine::Ref<engine::Dropdown> dropdown;  // on the same object

  // Fills the list and selects the initial language when listed (without calling back);
  // a later selection calls back with the option's language.
  void Configure(Language initial, std::function<void(Language)> callback);
  // The option's text for a language.
  static std::string OptionText(Language language);
  const std::vector<Language>& languages() const { return languages_; }

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("dropdown", dropdown); }

 private:
  std::vector<Language> languages_;
  engine::OwnedSubscription changed_;
};

GAME_TYPE_NAME(LanguagesDropdown, "LanguagesDropdown")
