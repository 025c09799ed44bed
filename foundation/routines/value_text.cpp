/*
 * Turns a Value into display text by testing it against a fixed list of types; the text stays
 * empty when none matches.
 */
#include "foundation/routines/value_text.h"

#include <cstdint>

#include "engine/runtime/date_time.h"

namespace ValueText {

namespace {
template <class... Ts>
bool TryWrite(const engine::Value& value, std::string& text) {
  // The fold over || stops at the first matching type, so at most one conversion runs.
  return ((value.Is<Ts>() ? (text = engine::ToDisplayString(*value.As<Ts>()), true) : false) || ...);
}
}  // namespace

std::string OfValue(const engine::Value& value) {
  std::string text;
  TryWrite<bool, char, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
           std::int64_t, std::uint64_t, long long, unsigned long long, float, double, std::string, engine::DateTime,
           engine::TimeSpan>(value, text);
  return text;
}

}  // namespace ValueText
