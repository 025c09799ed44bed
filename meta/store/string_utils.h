#pragma once
// Price texts: a store's price string with its number replaced by another price, and the
// browser build's price texts. A text the patterns do not match is returned as written.
#include <string>

#include "shell/neighbours/facebook_user_data.h"

class StringUtils {
 public:
  static std::string ComposePriceStringFromCurrencyString(const std::string& priceWithCurrency, double newPrice);
  static std::string ComposePriceStringFromCurrencyString(const std::string& priceWithCurrency,
                                                          const std::string& endPriceText, bool reformat);
  static std::string ComposePriceStringFromCurrencyString(const std::string& priceWithCurrency,
                                                          const std::string& endPriceText) {
    return ComposePriceStringFromCurrencyString(priceWithCurrency, endPriceText, false);
  }
  static std::string GetWebGLPriceTextForOfferPrice(double offerPrice, const FBPreferredCurrency& currency);
  // The highest "{n}" number plus one; 0 without any placeholder.
  static int CountFormatPlaceholders(const std::string& format);
  // The price text in "0.00" form, "." as the decimal point.
  static std::string TwoDecimals(double value);
};
