#pragma once
// Localized country names by country code for the tournament screens, loaded once with
// the language current at initialisation (a later language change keeps them). A lazily
// made singleton for the process.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/localization/localization_constants.h"

class CountryLocalizationService {
 public:
  static CountryLocalizationService& Instance();
  static void ResetForTests();

  // Fails with InvalidOperationException unless the localization service is initialised.
  void Initialize();
  bool IsInitialized() const { return !_fallbackCountryLocalizations.empty(); }
  // Never fails: an unknown code answers itself, with a warning. nullopt stands for null.
  std::string GetCountryName(std::optional<std::string_view> code) const;

 private:
  CountryLocalizationService() = default;
  static std::map<std::string, std::string, std::less<>> LoadFile(LocalizationConstants::Language language);

  static std::unique_ptr<CountryLocalizationService> _instance;
  LocalizationConstants::Language _loadedLanguage = LocalizationConstants::Language::Invalid;
  std::map<std::string, std::string, std::less<>> _countryLocalizations;
  std::map<std::string, std::string, std::less<>> _fallbackCountryLocalizations;
};

class CL {
 public:
  static std::string GetCountryName(std::optional<std::string_view> code) {
    return CountryLocalizationService::Instance().GetCountryName(code);
  }
};
