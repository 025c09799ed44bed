/*
 * Answers country codes with names from two maps: the current language's file and, behind it, the
 * default language's. Initialize fills both once and needs an initialised LocalizationService,
 * because it reads the current language from there. GetCountryName then only reads, trying the
 * current map, the fallback map and a short built-in list before it returns the code itself.
 */
#include "shell/localization/country_localization_service.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "shell/localization/localization_service.h"

std::unique_ptr<CountryLocalizationService> CountryLocalizationService::_instance;

CountryLocalizationService& CountryLocalizationService::Instance() {
  if (!_instance) _instance.reset(new CountryLocalizationService());
  return *_instance;
}

// The next Instance() call makes a new, uninitialised service; references obtained earlier must
// not be used after this.
void CountryLocalizationService::ResetForTests() { _instance.reset(); }

void CountryLocalizationService::Initialize() {
  // Initialised means that the fallback map has entries. After a default-language file that was
  // missing, malformed or empty, a later call therefore loads again instead of stopping here.
  if (IsInitialized()) {
    engine::Log::Warning("Trying to initialize CountryLocalizationService twice.");
    return;
  }
  if (!LocalizationService::Instance().IsInitialized())
    throw engine::InvalidOperationException(
        "Initialize LocalizationService before you initialize CountryLocalizationService");
  _fallbackCountryLocalizations = LoadFile(LocalizationConstants::DEFAULT_LANGUAGE);
  // Kept because lookups must follow the language of the loaded map, not whichever language is
  // current later.
  _loadedLanguage = LocalizationService::GetCurrentLanguage();
  _countryLocalizations = LoadFile(_loadedLanguage);
}

// Resource names are lower case, so Keys is looked up as "CountryLocalization/keys". A missing
// file and bad JSON both end in a warning and an empty map, which makes lookups fall through to
// the next source.
std::map<std::string, std::string, std::less<>> CountryLocalizationService::LoadFile(
    LocalizationConstants::Language language) {
  std::string name = LocalizationConstants::NameOf(language);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string path = std::string(LocalizationConstants::COUNTRY_LOCALIZATION_FILES_PATH) + name;
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Warning("Could not load localizations from json (" + path + ").");
    return {};
  }
  try {
    return JSON::Deserialize<std::map<std::string, std::string, std::less<>>>(*text);
  } catch (const std::exception&) {
    engine::Log::Warning("Country localization: Wrong json format found.");
    return {};
  }
}

std::string CountryLocalizationService::GetCountryName(std::optional<std::string_view> code) const {
  if (!code || code->empty()) {
    engine::Log::Warning(std::string("GetCountryName called with null or empty key") + (code ? "empty" : "null"));
    return {};
  }
  // In Keys mode the code itself is the answer, so this comes before the maps and logs nothing.
  if (_loadedLanguage == LocalizationConstants::Language::Keys) return std::string(*code);
  if (auto it = _countryLocalizations.find(*code); it != _countryLocalizations.end()) return it->second;
  if (auto it = _fallbackCountryLocalizations.find(*code); it != _fallbackCountryLocalizations.end()) {
    engine::Log::Warning("Country loca key fallback to " + LocalizationConstants::NameOf(LocalizationConstants::DEFAULT_LANGUAGE) +
                         " [" + std::string(*code) + "]. Language: " + LocalizationConstants::NameOf(_loadedLanguage));
    return it->second;
  }
  // Reached only when neither map has the code, so an entry in a file wins over these. "SCL" then
  // gives "Scotland" in whatever language is loaded, without a warning.
  static const std::array<std::pair<std::string_view, std::string_view>, 4> builtIns{{
      {"WO", "Zintuland"}, {"XOZ", "Exoland"}, {"SCL", "Scotland"}, {"SRB", "Serbia"}}};
  for (const auto& [builtIn, country] : builtIns)
    if (*code == builtIn) return std::string(country);
  engine::Log::Warning("Country loca key not found [" + std::string(*code) + "].");
  return std::string(*code);
}
