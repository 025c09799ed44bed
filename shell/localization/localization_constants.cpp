/*
 * Holds one table row per language and answers questions about a language by finding its row. Find
 * returns null for a language without a row, and each accessor turns that into its own default: no
 * value, the enumeration name or the default language's code. The menu list and the mapping from
 * device language names are separate tables, so adding a language means deciding on an entry in
 * each of them.
 */
#include "shell/localization/localization_constants.h"

#include <algorithm>
#include <array>

namespace {

using Language = LocalizationConstants::Language;
using Charset = LocalizationConstants::CharsetType;

// The helpshift field must not be null, because HelpshiftCodeForLanguage makes a string from it
// unchecked. The crowdin field may be null, as for Keys, and charset may be empty, as for vi.
struct Row {
  Language language;
  const char* fullName;
  const char* culture;   // nullptr: none
  const char* helpshift;
  const char* crowdin;
  std::optional<Charset> charset;
};

// The array size must equal the number of rows. A larger size would add zeroed rows whose language
// is 0, the value of Invalid, and Find would then return a row with null names for it.
const std::array<Row, 22>& Rows() {
  static const std::array<Row, 22> rows{{
      {Language::en, "English", "en-US", "en", "en", Charset::standard},
      {Language::es, "Español", "es-ES", "es", "es-ES", Charset::standard},
      {Language::da, "Dansk", "da-DK", "da", "da", Charset::standard},
      {Language::de, "Deutsch", "de-DE", "de", "de", Charset::standard},
      {Language::fr, "Français", "fr-FR", "fr", "fr", Charset::standard},
      {Language::it, "Italiano", "it-IT", "it", "it", Charset::standard},
      {Language::nb, "Norsk", "nb-NO", "no", "nb", Charset::standard},
      {Language::pt, "Português", "pt-BR", "pt-BR", "pt-BR", Charset::standard},
      {Language::sv, "Svenska", "sv-SE", "sv", "sv-SE", Charset::standard},
      // The first letter is the Latin P (U+0050), the rest Cyrillic.
      {Language::ru, "Pусский", "ru-RU", "ru", "ru", Charset::standard},
      {Language::ja, "日本語", "ja-JP", "ja", "ja", Charset::ja},
      {Language::vi, "Tiếng Việt", "vi-VN", "vi", "vi", std::nullopt},
      {Language::zhs, "简体中文", "zh-CN", "zh-CN", "zh-CN", Charset::zhs},
      {Language::zht, "繁體中文", "zh-TW", "zh-TW", "zh-TW", Charset::zht},
      {Language::ko, "한국어", "ko-KR", "ko", "ko", Charset::ko},
      {Language::nl, "Nederlands", "nl-NL", "nl", "nl", Charset::standard},
      {Language::pl, "Polski", "pl-PL", "pl", "pl", Charset::standard},
      {Language::th, "ไทย", "th-TH", "th", "th", Charset::th},
      {Language::tr, "Türkçe", "tr-TR", "tr", "tr", Charset::standard},
      {Language::uk, "translate_me", "ru-UA", "ru", "ru", Charset::standard},
      {Language::ar, "عربى", "en-US", "ar", "ar", Charset::ar},
      {Language::Keys, "LOCA_KEYS", "en-US", "en", nullptr, Charset::standard},
  }};
  return rows;
}

// Invalid has no row and gives null. The rows are static, so the pointer stays valid.
const Row* Find(Language language) {
  for (const Row& row : Rows())
    if (row.language == language) return &row;
  return nullptr;
}

}  // namespace

// The order here is the menu order and differs from the table's. Of the 22 languages with rows,
// vi, uk and Keys are left out, which leaves 19.
const std::vector<Language>& LocalizationConstants::supportedLanguages() {
  static const std::vector<Language> languages{
      Language::en, Language::es, Language::da, Language::de, Language::fr, Language::it, Language::nb,
      Language::pt, Language::ru, Language::sv, Language::nl, Language::pl, Language::tr, Language::th,
      Language::ar, Language::ja, Language::ko, Language::zhs, Language::zht};
  return languages;
}

bool LocalizationConstants::IsSupported(Language language) {
  const auto& all = supportedLanguages();
  return std::find(all.begin(), all.end(), language) != all.end();
}

std::string LocalizationConstants::NameOf(Language language) { return engine::EnumToString(language); }

std::string LocalizationConstants::NameOf(CharsetType charset) { return engine::EnumToString(charset); }

// Invalid has no row, so it comes back as its enumeration name, "Invalid".
std::string LocalizationConstants::LanguageKeyToFullName(Language language) {
  const Row* row = Find(language);
  return row ? row->fullName : NameOf(language);
}

// The code can differ from the enumeration name: nb gives "no" and zhs gives "zh-CN".
std::optional<std::string> LocalizationConstants::HelpshiftCodeForLanguage(Language language) {
  const Row* row = Find(language);
  if (!row) return std::nullopt;
  return row->helpshift;
}

// The fallback is evaluated on every call, even when the language has a code, so the default
// language must keep its row. Invalid gives "en".
std::string LocalizationConstants::LanguageToHelpshiftCode(Language language) {
  return HelpshiftCodeForLanguage(language).value_or(*HelpshiftCodeForLanguage(DEFAULT_LANGUAGE));
}

std::optional<std::string> LocalizationConstants::cultureNameForLanguage(Language language) {
  const Row* row = Find(language);
  if (!row || !row->culture) return std::nullopt;
  return row->culture;
}

// Keys has a row but a null code here, so it gives no value, just as Invalid does.
std::optional<std::string> LocalizationConstants::crowdinCodeForLanguage(Language language) {
  const Row* row = Find(language);
  if (!row || !row->crowdin) return std::nullopt;
  return row->crowdin;
}

// No value has two causes: the language has no row, or its row names no charset, as with vi.
// Callers that need a charset must choose a default, as FontsLocalizationService does with
// standard.
std::optional<LocalizationConstants::CharsetType> LocalizationConstants::charsetForLanguage(Language language) {
  const Row* row = Find(language);
  return row ? row->charset : std::nullopt;
}

// Names must match exactly, including case. Plain "Chinese" counts as simplified, and a name not
// listed, such as "Vietnamese", gives no value. "Ukrainian" gives uk, which is not in
// supportedLanguages, so a result is not necessarily a language the player can choose.
std::optional<Language> LocalizationConstants::languageForSystemLanguage(std::string_view systemLanguage) {
  static const std::array<std::pair<std::string_view, Language>, 21> table{{
      {"English", Language::en},
      {"Spanish", Language::es},
      {"Danish", Language::da},
      {"German", Language::de},
      {"French", Language::fr},
      {"Italian", Language::it},
      {"Norwegian", Language::nb},
      {"Portuguese", Language::pt},
      {"Swedish", Language::sv},
      {"Russian", Language::ru},
      {"Japanese", Language::ja},
      {"Chinese", Language::zhs},
      {"Chinese (Simplified)", Language::zhs},
      {"Chinese (Traditional)", Language::zht},
      {"Korean", Language::ko},
      {"Dutch", Language::nl},
      {"Polish", Language::pl},
      {"Thai", Language::th},
      {"Turkish", Language::tr},
      {"Ukrainian", Language::uk},
      {"Arabic", Language::ar},
  }};
  for (const auto& [name, language] : table)
    if (name == systemLanguage) return language;
  return std::nullopt;
}
