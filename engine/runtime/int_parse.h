#pragma once
// Strict integer parsing with the platform's int.TryParse rules (invariant culture):
// surrounding white space (space, tab, CR, LF, VT, FF) allowed, one optional sign,
// then one or more decimal digits, and nothing else; out of range fails.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

bool TryParseInt32(std::string_view text, std::int32_t& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);

inline std::optional<std::int32_t> ParseInt32OrNone(std::string_view text) {
  std::int32_t value = 0;
  if (TryParseInt32(text, value)) return value;
  return std::nullopt;
}

// The throwing form: FormatException for bad text, OverflowException out of range.
std::int32_t ParseInt32(std::string_view text);

}  // namespace engine
