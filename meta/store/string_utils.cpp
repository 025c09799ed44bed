#include "meta/store/string_utils.h"

#include <charconv>
#include <cstdio>
#include <regex>

#include "shell/localization/localization_service.h"

namespace {

// Compiled once, case-insensitive as the store texts come in any case. The reformat and
// the compose patterns differ only in which groups they capture, so one pattern capturing
// all three (before the number, the number, after it) serves both, and a text given as
// both arguments is matched once.
const std::regex& PricePattern() {
  static const std::regex pattern(R"(^([^\d,.-]*)(\d+(?:[,.]\d*|\d*|\d*,-))([^\d,.-]*)$)",
                                  std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
  return pattern;
}
// The placeholder from its opening brace on; the brace before it is tested by hand
// (std::regex has no lookbehind).
const std::regex& PlaceholderPattern() {
  static const std::regex pattern(R"(^\{([0-9]+).*?\}(?!\}))", std::regex::ECMAScript | std::regex::optimize);
  return pattern;
}

// Long texts are no price; the patterns' backtracking stays bounded.
constexpr std::size_t kMaxPriceText = 256;

bool MatchPrice(const std::string& text, std::smatch& match) {
  return text.size() <= kMaxPriceText && std::regex_match(text, match, PricePattern());
}

std::string Reformatted(const std::string& endPriceText, const std::smatch* matched) {
  std::smatch own;
  if (!matched) {
    if (!MatchPrice(endPriceText, own)) return endPriceText;
    matched = &own;
  }
  std::string number = (*matched)[2].str();
  if (number.size() >= 2 && number.compare(number.size() - 2, 2, ",-") == 0) number.resize(number.size() - 2);
  for (char& c : number)
    if (c == ',') c = '.';
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) {
    // "12." and the like: the digits before the point.
    if (error != std::errc()) return endPriceText;
  }
  return L::FormatNumber(value);
}

}  // namespace

std::string StringUtils::TwoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string StringUtils::ComposePriceStringFromCurrencyString(const std::string& priceWithCurrency, double newPrice) {
  return ComposePriceStringFromCurrencyString(priceWithCurrency, L::FormatNumber(newPrice), false);
}

std::string StringUtils::ComposePriceStringFromCurrencyString(const std::string& priceWithCurrency,
                                                              const std::string& endPriceText, bool reformat) {
  std::smatch match;
  const bool matched = MatchPrice(priceWithCurrency, match);
  std::string end = endPriceText;
  if (reformat) end = Reformatted(endPriceText, matched && endPriceText == priceWithCurrency ? &match : nullptr);
  if (!matched) return priceWithCurrency;
  return match[1].str() + end + match[3].str();
}

std::string StringUtils::GetWebGLPriceTextForOfferPrice(double offerPrice, const FBPreferredCurrency& currency) {
  return TwoDecimals(offerPrice * currency.UsdExchangeInverse) + " " + currency.UserCurrency;
}

int StringUtils::CountFormatPlaceholders(const std::string& format) {
  long long highest = -1;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '{' || (i > 0 && format[i - 1] == '{')) {
      ++i;
      continue;
    }
    std::smatch match;
    auto from = format.begin() + static_cast<std::ptrdiff_t>(i);
    if (!std::regex_search(from, format.end(), match, PlaceholderPattern(), std::regex_constants::match_continuous)) {
      ++i;
      continue;
    }
    const std::string digits = match[1].str();
    long long number = 0;
    auto [p, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && number < 1'000'000 && number > highest) highest = number;
    i += static_cast<std::size_t>(match.length(0));
  }
  return static_cast<int>(highest + 1);
}
