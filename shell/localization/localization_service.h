#pragma once
// The game's texts by localization key, in the current language with English as the
// fallback; numbers in the culture of the current language; the player's chosen
// language in the stored preferences. A lazily made singleton that lives for the whole
// process (a soft restart keeps it). Main thread only.
//
//   LocalizationService::Instance().Initialize();
//   L::Format("button_ok");                          // "OK"
//   L::Format("labelCoinsAdded", L::FormatNumber(1500));
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/culture/culture_info.h"
#if GAME_DEVELOPER_TOOLS
#include "engine/net/http_client.h"
#endif
#include "engine/runtime/format.h"
#include "shell/localization/language_changed_event.h"
#include "shell/localization/localization_constants.h"
#include "shell/localization/localization_dictionary.h"

class LocalizationService {
 public:
  using Language = LocalizationConstants::Language;
  static constexpr const char* PREFERRED_LANGUAGE_KEY = "PREFERRED_LANGUAGE_KEY";

  static LocalizationService& Instance();
  // Drops the singleton and its static culture (tests only).
  static void ResetForTests();

  // Loads English, then the player's or the device's language, then starts the font swap.
  void Initialize();
  bool IsInitialized() const { return _isInitialized; }

  // The stored choice (0 when none). Setting stores it and loads the language at once;
  // the caller saves the preferences.
  Language PreferredLanguage() const;
  void SetPreferredLanguage(Language language);

  // Dictionaries, culture and fonts change before any LanguageChanged listener runs.
  void LoadLanguage(Language language);

  // Never fails: a missing key answers itself, with a warning. nullopt stands for null.
  std::string Localize(std::optional<std::string_view> key) const;

  // The localized text used as a composite format for the arguments; shaped right to
  // left while Arabic is the language. A text that is not a valid format for them comes
  // back unformatted, with a warning.
  static std::string Format(std::string_view key, std::initializer_list<engine::FormatArg> parameters = {});
  static std::string Format(std::string_view key, const std::vector<engine::FormatArg>& parameters);
  // "N0" for integers, "F2" for reals, in the current culture.
  static std::string FormatNumber(std::int64_t value);
  static std::string FormatNumber(int value) { return FormatNumber(static_cast<std::int64_t>(value)); }
  static std::string FormatNumber(double value);

  static Language GetCurrentLanguage();
  // The current culture; en-US before the first language load.
  static engine::CultureInfo GetCurrentCulture();

  LanguageChangedEvent LanguageChanged;

#if GAME_DEVELOPER_TOOLS
  // The developer refresh: fetches the loaded language's texts from the translation
  // service's export address ("{0}" stands for the language's code) without blocking the
  // frame, with a time-out and certificate checks; a failure changes nothing.
  std::shared_ptr<engine::HttpRequest> CI_FetchRecent(engine::HttpClient& client, const std::string& exportAddress);
#endif
  // The refresh's second half: parses an export text and puts its entries in memory in
  // place of the loaded language's "main" dictionary, then raises LanguageChanged. A
  // duplicate key fails with ArgumentException before anything changes.
  void ApplyFetchedTexts(std::string_view exportText);
  // An export text as dictionary entries, keys and values rewritten as the game keeps them.
  static std::vector<LocalizationDictionaryEntry> ParseTranslationExport(std::string_view text);

  const std::vector<std::shared_ptr<LocalizationDictionary>>& loadedDictionaries() const { return _loadedDictionaries; }

 private:
  LocalizationService() = default;
  static std::vector<std::shared_ptr<LocalizationDictionary>> LoadDictionaries(Language language);
  void LoadMainLanguage();

  static std::unique_ptr<LocalizationService> _instance;
  static std::optional<engine::CultureInfo> _currentCulture;

  bool _isInitialized = false;
  Language _loadedLanguage = Language::Invalid;
  std::vector<std::shared_ptr<LocalizationDictionary>> _loadedDictionaries;
  std::vector<std::shared_ptr<LocalizationDictionary>> _loadedFallbackDictionaries;
};

// The short facade the screens use.
class L {
 public:
  static std::string Format(std::string_view key, std::initializer_list<engine::FormatArg> parameters = {}) {
    return LocalizationService::Format(key, parameters);
  }
  static std::string FormatNumber(std::int64_t value) { return LocalizationService::FormatNumber(value); }
  static std::string FormatNumber(int value) { return LocalizationService::FormatNumber(value); }
  static std::string FormatNumber(double value) { return LocalizationService::FormatNumber(value); }
};
