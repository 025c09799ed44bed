#pragma once
// The device languages the platform reports, with their ISO and region codes, and the
// culture of a store currency.
#include <optional>
#include <string>
#include <string_view>

#include "shell/utilities/unicode_range.h"

enum class ZintuSystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hugarian = 18,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  Unknown = 40,
  SimplifiedChinese = 41,
};

class ZintuSystemLanguageExtensions {
 public:
  // Values outside the table give "en" and "en-US".
  static std::string ToIsoCode(ZintuSystemLanguage language);
  static std::string ToTwoLetterIsoCode(ZintuSystemLanguage language);
  static std::string ToAssociatedRegionCode(ZintuSystemLanguage language);
  // The currency symbol of the language's region culture; none when it has none.
  static std::optional<std::string> GetCurrencySymbol(ZintuSystemLanguage language);
  // Japanese: the CJK ideographs; every other language printable ASCII.
  static UnicodeRange GetUnicodeRange(ZintuSystemLanguage language);
  // The device's system language as the engine reports it.
  static ZintuSystemLanguage ApplicationLanguage();
  // Culture name for a store currency code (any case); missing or unknown: "en-US".
  static std::string GetCultureInfoFromCurrencyCode(const std::optional<std::string>& currencyCode);
  // The system language of the engine's device language name ("German"); Unknown when
  // it is not one of the table.
  static ZintuSystemLanguage FromName(std::string_view name);
};
