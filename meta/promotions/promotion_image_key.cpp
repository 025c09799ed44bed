/*
 * Folds the address's UTF-16 units alternately into two 32-bit accumulators and prints their mix
 * as the tail of a cache key. ForEachUtf16Unit decodes the UTF-8 and feeds one unit at a time to
 * PromotionAddressHash, whose callback can stop the walk early. The keys are kept in stored
 * promotions, so a change in the arithmetic gives a known address a new key.
 */
#include "meta/promotions/promotion_image_key.h"

#include <cstdio>

namespace {

// Calls unit(u) for each UTF-16 code unit of the UTF-8 text; a malformed byte counts as
// U+FFFD. Stops when unit returns false.
template <class F>
void ForEachUtf16Unit(std::string_view s, F&& unit) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    // The bounds test comes first, so a sequence cut off at the end counts as malformed instead of
    // being read past the text.
    auto cont = [&](std::size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
      cp = b0;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
      cp = ((b0 & 0x1Fu) << 6) | at(1);
      len = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
      cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
      len = 3;
      // Overlong forms and encoded surrogates become one U+FFFD, though all three bytes are
      // consumed.
      if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
      cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, giving the units 0xD83D and 0xDE00.
      cp -= 0x10000;
      if (!unit(static_cast<std::uint16_t>(0xD800 + (cp >> 10)))) return;
      if (!unit(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)))) return;
    } else if (!unit(static_cast<std::uint16_t>(cp))) {
      return;
    }
  }
}

}  // namespace

std::uint32_t PromotionAddressHash(std::string_view utf8Address) {
  std::uint32_t h1 = 5381, h2 = 5381;
  std::size_t position = 0;
  ForEachUtf16Unit(utf8Address, [&](std::uint16_t unit) {
    if (unit == 0) return false;
    std::uint32_t& h = (position++ % 2 == 0) ? h1 : h2;
    h = (h * 33u) ^ unit;
    return true;
  });
  return h1 + h2 * 1566083941u;
}

std::string PromotionImageCacheKey(std::string_view imageKey, std::string_view utf8Address) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(PromotionAddressHash(utf8Address)));
  std::string key = "promo";
  key.append(imageKey).append("_").append(hex);
  return key;
}
