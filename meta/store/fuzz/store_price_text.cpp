// Any text as a store price, through every price-text routine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/store/string_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The length is passed because the input may hold zero bytes and has no terminator.
  std::string text(reinterpret_cast<const char*>(data), size);
  // Halves give the two arguments different texts: 5 bytes split into 2 and 3.
  std::size_t half = size / 2;
  std::string a = text.substr(0, half), b = text.substr(half);
  (void)StringUtils::ComposePriceStringFromCurrencyString(text, text, true);
  (void)StringUtils::ComposePriceStringFromCurrencyString(a, b, false);
  (void)StringUtils::ComposePriceStringFromCurrencyString(a, 1.5);
  (void)StringUtils::CountFormatPlaceholders(text.substr(0, 512));
  return 0;
}
