#pragma once
// A stable hash of a text for the records' hash codes (nothing stored or ordered
// depends on its values).
#include <cstdint>
#include <string_view>

inline std::int32_t TextHash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return static_cast<std::int32_t>(h);
}
