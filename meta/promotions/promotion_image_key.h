#pragma once
// The image cache key of a promotion's picture: "promo" + image key + "_" + the address's
// hash as 8 upper-case hex digits. The hash runs over UTF-16 code units, so the same address
// gives the same key on every run and device.
#include <cstdint>
#include <string>
#include <string_view>

std::uint32_t PromotionAddressHash(std::string_view utf8Address);
std::string PromotionImageCacheKey(std::string_view imageKey, std::string_view utf8Address);
