/*
 * Checks the price texts, the placeholder count and the stored form of the preferred currency.
 * Expected numbers go through L::FormatNumber wherever the code formats them, so the cases do not
 * depend on how a number is written in the current language.
 */
#include "meta/store/string_utils.h"

#include <gtest/gtest.h>

#include "foundation/json/json.h"
#include "shell/localization/localization_service.h"

namespace {

TEST(StringUtilsTest, price_texts_are_composed_or_returned_as_written) {
  struct Case {
    const char* price;
    std::string end;
    bool reformat;
    std::string expected;
  };
  // A price splits into prefix, number and suffix, and the end price replaces the number: "$0.99"
  // is "$", "0.99" and "", which with "1.49" gives "$1.49". Reformatting drops a closing ",-", so
  // "12,-" is read as 12.
  const Case cases[] = {
      {"$0.99", "1.49", false, "$1.49"},
      {"0,99 \u20ac", "1,49", false, "1,49 \u20ac"},
      {"4,99 \u20ac", "4,99 \u20ac", true, L::FormatNumber(4.99) + " \u20ac"},
      {"12,- kr", "12,-", true, L::FormatNumber(12.0) + " kr"},
      {"USD 3.50", "usd 2.5", true, "USD " + L::FormatNumber(2.5)},
      // two separators: no match, shown as written
      {"1.234,56 \u20ac", "9", false, "1.234,56 \u20ac"},
      {"free", "1", false, "free"},
      {"", "1", false, ""},
      // an end price that does not match stays as it is
      {"$1", "about 2 or 3", true, "$about 2 or 3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringUtils::ComposePriceStringFromCurrencyString(c.price, c.end, c.reformat), c.expected) << c.price;
  EXPECT_EQ(StringUtils::ComposePriceStringFromCurrencyString("$0.99", 2.0), "$" + L::FormatNumber(2.0));
  // 5000 digits exceed the 256-character limit, so the text comes back before the pattern is
  // tried.
  EXPECT_EQ(StringUtils::ComposePriceStringFromCurrencyString(std::string(5000, '1'), "2"), std::string(5000, '1'));
}

TEST(StringUtilsTest, placeholders_count_to_the_highest_number_and_doubled_braces_are_no_placeholder) {
  struct Case {
    const char* format;
    int expected;
  };
  // The count is the highest number plus one, not how many there are: "{0} and {2}" gives 3. "{x}
  // {0" gives 0, as one has no digits and the other no closing brace.
  const Case cases[] = {
      {"{0} and {2}", 3}, {"no placeholder", 0}, {"{{0}} escaped", 0}, {"{1:N0} coins", 2},
      {"{{0}} and {4}", 5}, {"{x} {0", 0}, {"{10}", 11},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::CountFormatPlaceholders(c.format), c.expected) << c.format;
}

TEST(StringUtilsTest, the_browser_build_prices_an_offer_in_the_users_currency) {
  FBPreferredCurrency currency;
  currency.UsdExchangeInverse = 0.5;
  currency.UserCurrency = "GBP";
  // 3.0 dollars times the inverse rate 0.5 is 1.50.
  EXPECT_EQ(StringUtils::GetWebGLPriceTextForOfferPrice(3.0, currency), "1.50 GBP");
  // Nothing known: a dollar is a dollar.
  EXPECT_EQ(StringUtils::GetWebGLPriceTextForOfferPrice(3.0, FBPreferredCurrency{}), "3.00 USD");
}

TEST(StringUtilsTest, the_preferred_currency_is_stored_under_its_keys_and_older_records_still_read) {
  FBPreferredCurrency currency;
  currency.UsdExchange = 2;
  currency.UsdExchangeInverse = 0.5;
  currency.UserCurrency = "GBP";
  const std::string text = JSON::Serialize(currency);
  // Compared as exact text, so key names, their order and "2.0" for a whole number are all fixed
  // by this line.
  EXPECT_EQ(text, R"({"usd_exchange":2.0,"usd_exchange_inverse":0.5,"user_currency":"GBP"})");
  EXPECT_EQ(JSON::Deserialize<FBPreferredCurrency>(text), currency);
  // A record written under the former keys (the social model's stored copy).
  EXPECT_EQ(JSON::Deserialize<FBPreferredCurrency>(R"({"UsdExchange":2,"UsdExchangeInverse":0.5,"UserCurrency":"GBP"})"),
            currency);
  // Keys missing: the defaults.
  const auto empty = JSON::Deserialize<FBPreferredCurrency>("{}");
  EXPECT_EQ(empty.UsdExchange, 1.0);
  EXPECT_EQ(empty.UsdExchangeInverse, 1.0);
  EXPECT_EQ(empty.UserCurrency, "USD");
}

}  // namespace
