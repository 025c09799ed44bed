#pragma once
// The languages the game offers and what the localization, font and country-name
// services know of each: display name, menu order, culture, support-desk and
// translation-service codes, charset.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/enum_table.h"

class LocalizationConstants {
 public:
  enum class Language : int {
    Invalid = 0,
    en = 1,
    es = 2,
    da = 3,
    de = 4,
    fr = 5,
    it = 6,
    nb = 7,
    pt = 8,
    sv = 9,
    ru = 10,
    ja = 11,
    vi = 12,
    zhs = 13,
    zht = 14,
    ko = 15,
    nl = 17,
    pl = 18,
    th = 19,
    tr = 20,
    uk = 21,
    ar = 22,
    Keys = 999,
  };

  enum class CharsetType : int { standard = 0, ja = 1, zhs = 3, zht = 4, ko = 5, ar = 6, th = 7 };

  static constexpr Language DEFAULT_LANGUAGE = Language::en;
  static constexpr const char* LOCALIZATION_FILES_PATH = "Localization/";
  static constexpr const char* COUNTRY_LOCALIZATION_FILES_PATH = "CountryLocalization/";

  // The 19 languages a player can choose, in menu order.
  static const std::vector<Language>& supportedLanguages();
  static bool IsSupported(Language language);

  // The enumeration name ("de", "zhs", "Keys"); a number outside the table gives its digits.
  static std::string NameOf(Language language);
  static std::string NameOf(CharsetType charset);

  static std::string LanguageKeyToFullName(Language language);
  static std::optional<std::string> HelpshiftCodeForLanguage(Language language);
  // The language's code, or the default language's for one without a code.
  static std::string LanguageToHelpshiftCode(Language language);
  // None for Invalid and for numbers outside the table.
  static std::optional<std::string> cultureNameForLanguage(Language language);
  static std::optional<std::string> crowdinCodeForLanguage(Language language);
  static std::optional<CharsetType> charsetForLanguage(Language language);
  // The device language as the platform names it ("German", "Chinese (Simplified)").
  static std::optional<Language> languageForSystemLanguage(std::string_view systemLanguage);
};

GAME_ENUM(LocalizationConstants::Language, GAME_ENUM_VALUE(Invalid), GAME_ENUM_VALUE(en), GAME_ENUM_VALUE(es),
          GAME_ENUM_VALUE(da), GAME_ENUM_VALUE(de), GAME_ENUM_VALUE(fr), GAME_ENUM_VALUE(it), GAME_ENUM_VALUE(nb),
          GAME_ENUM_VALUE(pt), GAME_ENUM_VALUE(sv), GAME_ENUM_VALUE(ru), GAME_ENUM_VALUE(ja), GAME_ENUM_VALUE(vi),
          GAME_ENUM_VALUE(zhs), GAME_ENUM_VALUE(zht), GAME_ENUM_VALUE(ko), GAME_ENUM_VALUE(nl), GAME_ENUM_VALUE(pl),
          GAME_ENUM_VALUE(th), GAME_ENUM_VALUE(tr), GAME_ENUM_VALUE(uk), GAME_ENUM_VALUE(ar), GAME_ENUM_VALUE(Keys))
GAME_ENUM(LocalizationConstants::CharsetType, GAME_ENUM_VALUE(standard), GAME_ENUM_VALUE(ja), GAME_ENUM_VALUE(zhs),
          GAME_ENUM_VALUE(zht), GAME_ENUM_VALUE(ko), GAME_ENUM_VALUE(ar), GAME_ENUM_VALUE(th))
