/*
 * Formats numbers for a culture, using ICU for the N and F formats and the invariant formatter for
 * the rest. Each FormatNumber overload parses the format first, then asks ICU; if either step
 * gives nothing, the engine's own formatter writes the text, so a caller gets a string either way.
 */
#include "engine/culture/culture_info.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <type_traits>

#include "engine/runtime/number_format.h"

namespace engine {

namespace {

struct Standard {
  bool grouped;
  int digits;
};

// "N", "n2", "F", "F0": the standard N and F formats with their precision (default 2).
std::optional<Standard> ParseStandard(std::string_view format) {
  // One letter and at most two digits, so the precision stays within 0 to 99; "N100" goes to the
  // invariant formatter.
  if (format.empty() || format.size() > 3) return std::nullopt;
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  if (kind != 'N' && kind != 'F') return std::nullopt;
  int digits = 2;
  if (format.size() > 1) {
    digits = 0;
    for (char c : format.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      // For "N12" digits goes 0, 1, 12.
      digits = digits * 10 + (c - '0');
    }
  }
  return Standard{kind == 'N', digits};
}

icu::Locale LocaleOf(const std::string& name) {
  std::string id = name;
  // "de-DE" becomes "de_DE", the form of ICU's own locale names.
  std::replace(id.begin(), id.end(), '-', '_');
  return icu::Locale(id.c_str());
}

template <class T>
std::optional<std::string> FormatWithIcu(const std::string& culture, T value, const Standard& standard) {
  using namespace icu::number;
  UErrorCode status = U_ZERO_ERROR;
  // ICU's HALFUP rounds halves away from zero, so -0.125 with two digits gives -0.13. ON_ALIGNED
  // also groups four-digit numbers in locales that would normally leave them whole, such as
  // Spanish.
  auto formatter = NumberFormatter::withLocale(LocaleOf(culture))
                       .precision(Precision::fixedFraction(standard.digits))
                       .roundingMode(UNUM_ROUND_HALFUP)
                       .grouping(standard.grouped ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF);
  FormattedNumber text;
  // Integers keep their own path because a double cannot hold every 64-bit value exactly.
  if constexpr (std::is_integral_v<T>)
    text = formatter.formatInt(value, status);
  else
    text = formatter.formatDouble(value, status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out;
  text.toString(status).toUTF8String(out);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

}  // namespace

CultureInfo::CultureInfo(std::string name) : name_(std::move(name)) {}

std::string CultureInfo::FormatNumber(std::int64_t value, std::string_view format) const {
  if (auto standard = ParseStandard(format))
    if (auto text = FormatWithIcu(name_, value, *standard)) return *text;
  return FormatSignedInteger(value, 64, format);
}

std::string CultureInfo::FormatNumber(double value, std::string_view format) const {
  if (auto standard = ParseStandard(format))
    if (auto text = FormatWithIcu(name_, value, *standard)) return *text;
  // The qualifier is needed: inside the class, the plain name finds the member overloads instead
  // of the namespace function.
  return engine::FormatNumber(value, format);
}

}  // namespace engine
