/*
 * Maps languages and currency codes to ISO, region and culture codes through two constant tables,
 * and asks ICU for currency symbols. A language's enum value is its row index in the first table,
 * so codes are found by index and names by a scan of the same rows. Lookups that find nothing fall
 * back to English codes or Unknown; only the currency symbol can come back empty.
 */
#include "shell/utilities/zintu_system_language.h"

#include <unicode/locid.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/platform/device_facts.h"

namespace {

// The name is what FromName matches; the other two are the codes handed out.
struct Row {
  const char* name;
  const char* iso;
  const char* region;
};

// Row order must follow the enum values 0 to 41, since Find indexes with them and FromName turns
// an index back into a language. A new row in the middle would shift every language after it.
constexpr std::array<Row, 42> kLanguages{{
    {"Afrikaans", "af", "af-ZA"},   {"Arabic", "ar", "ar-SA"},        {"Basque", "eu", "eu-ES"},
    {"Belarusian", "be", "be-BY"},  {"Bulgarian", "bg", "bg-BG"},     {"Catalan", "ca", "ca-ES"},
    {"Chinese", "zhtw", "zh-CN"},   {"Czech", "cs", "cs-CZ"},         {"Danish", "da", "da-DK"},
    {"Dutch", "nl", "nl-NL"},       {"English", "en", "en-US"},       {"Estonian", "et", "et-EE"},
    {"Faroese", "fo", "fo-FO"},     {"Finnish", "fi", "fi-FI"},       {"French", "fr", "fr-FR"},
    {"German", "de", "de-DE"},      {"Greek", "el", "el-GR"},         {"Hebrew", "he", "he-IL"},
    {"Hungarian", "hu", "hu-HU"},   {"Icelandic", "is", "is-IS"},     {"Indonesian", "Id", "Id-ID"},
    {"Italian", "it", "it-IT"},     {"Japanese", "jp", "ja-JP"},      {"Korean", "ko", "ko-KR"},
    {"Latvian", "lv", "lv-LV"},     {"Lithuanian", "lt", "lt-LT"},    {"Norwegian", "no", "nn-NO"},
    {"Polish", "pl", "pl-PL"},      {"Portuguese", "pt", "pt-PT"},    {"Romanian", "ro", "ro-RO"},
    {"Russian", "ru", "ru-RU"},     {"SerboCroatian", "sr", "en-US"}, {"Slovak", "sk", "sk-SK"},
    {"Slovenian", "sl", "sl-SI"},   {"Spanish", "es", "es-ES"},       {"Swedish", "sv", "sv-SE"},
    {"Thai", "th", "th-TH"},        {"Turkish", "tr", "tr-TR"},       {"Ukrainian", "uk", "uk-UA"},
    {"Vietnamese", "vi", "vi-VN"},  {"Unknown", "en", "en-US"},       {"SimplifiedChinese", "zhcn", "zh-CHS"},
}};

// Keys must be in capitals because the lookup raises its input first; the order is free, as the
// table is scanned from the start.
constexpr std::array<std::pair<const char*, const char*>, 25> kCurrencies{{
    {"AED", "ar-AE"}, {"AUD", "en-AU"}, {"CAD", "en-CA"}, {"CHF", "de-CH"}, {"CNY", "zh-CN"},
    {"DKK", "da-DK"}, {"EUR", "de-DE"}, {"GBP", "en-GB"}, {"HKD", "zh-HK"}, {"IDR", "Id-ID"},
    {"ILS", "he-IL"}, {"INR", "hi-IN"}, {"JPY", "ja-JP"}, {"KRW", "ko-KR"}, {"MXN", "es-MX"},
    {"NOK", "nn-NO"}, {"NZD", "en-NZ"}, {"RUB", "ru-RU"}, {"SAR", "ar-SA"}, {"SEK", "sv-SE"},
    {"SGD", "zh-SG"}, {"TRY", "tr-TR"}, {"TWD", "zh-TW"}, {"USD", "en-US"}, {"ZAR", "en-ZA"},
}};

// An enum variable can hold a number without an enumerator, so the range is checked before
// indexing. The pointer refers to the constant table and stays valid; null means no row.
const Row* Find(ZintuSystemLanguage language) {
  auto index = static_cast<int>(language);
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return nullptr;
  return &kLanguages[static_cast<std::size_t>(index)];
}

}  // namespace

std::string ZintuSystemLanguageExtensions::ToIsoCode(ZintuSystemLanguage language) {
  const Row* row = Find(language);
  return row ? row->iso : "en";
}

std::string ZintuSystemLanguageExtensions::ToTwoLetterIsoCode(ZintuSystemLanguage language) {
  // Some table codes are longer than two letters: "zhcn" becomes "zh".
  return ToIsoCode(language).substr(0, 2);
}

std::string ZintuSystemLanguageExtensions::ToAssociatedRegionCode(ZintuSystemLanguage language) {
  const Row* row = Find(language);
  return row ? row->region : "en-US";
}

// Goes from language to region, from region to currency code, and from code to symbol: German
// gives de-DE, then EUR, then "€".
std::optional<std::string> ZintuSystemLanguageExtensions::GetCurrencySymbol(ZintuSystemLanguage language) {
  std::string region = ToAssociatedRegionCode(language);
  // ICU writes locale names with an underscore, as in de_DE.
  std::replace(region.begin(), region.end(), '-', '_');
  icu::Locale locale(region.c_str());
  // Without a country there is no currency to look up.
  if (locale.isBogus() || !*locale.getCountry()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Three letters of the currency code and the closing zero.
  UChar code[4] = {};
  ucurr_forLocale(locale.getName(), code, 4, &status);
  if (U_FAILURE(status) || !code[0]) return std::nullopt;
  UBool isChoice = false;
  int32_t length = 0;
  const UChar* symbol = ucurr_getName(code, locale.getName(), UCURR_SYMBOL_NAME, &isChoice, &length, &status);
  if (U_FAILURE(status) || !symbol) return std::nullopt;
  std::string out;
  // The symbol's memory belongs to ICU, so the caller gets a UTF-8 copy.
  icu::UnicodeString(symbol, length).toUTF8String(out);
  return out;
}

// The end is exclusive: Japanese covers 19968 to 40958, the others 32 to 126.
UnicodeRange ZintuSystemLanguageExtensions::GetUnicodeRange(ZintuSystemLanguage language) {
  if (language == ZintuSystemLanguage::Japanese) return {19968, 40959};
  return {32, 127};
}

ZintuSystemLanguage ZintuSystemLanguageExtensions::FromName(std::string_view name) {
  // The enum has this second spelling but the table holds only "Hungarian", so the scan below
  // would not find it.
  if (name == "Hugarian") return ZintuSystemLanguage::Hungarian;
  // The comparison is exact and minds case: "german" gives Unknown.
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (name == kLanguages[i].name) return static_cast<ZintuSystemLanguage>(i);
  return ZintuSystemLanguage::Unknown;
}

ZintuSystemLanguage ZintuSystemLanguageExtensions::ApplicationLanguage() {
  return FromName(engine::CurrentDeviceFacts().systemLanguage);
}

std::string ZintuSystemLanguageExtensions::GetCultureInfoFromCurrencyCode(
    const std::optional<std::string>& currencyCode) {
  if (!currencyCode) return "en-US";
  std::string code = *currencyCode;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold. "eur" becomes "EUR" and finds "de-DE".
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [currency, culture] : kCurrencies)
    if (code == currency) return culture;
  return "en-US";
}
