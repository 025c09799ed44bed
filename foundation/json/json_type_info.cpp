/*
 * Turns one scalar read from JSON into the primitive a caller wants and tells by the return value
 * whether it fits. As a rule a converter tries the scalar that already has the wanted type, then
 * related ones, then parses text. PrimitiveInfo<T>::TrySet passes the reader's token and scalar
 * in; TextToInteger also serves map keys and enum text, so integers in text follow one set of
 * rules.
 */
#include "foundation/json/json_type_info.h"

#include <cmath>

#include "foundation/json_stream/number_text.h"

namespace json_detail {

// The table is indexed by the enumerator's number, so its order has to follow JsonPrimitiveType:
// Int32 is 5 and picks the sixth entry. A new enumerator needs its name at the matching place.
std::string PrimitiveName(JsonPrimitiveType p) {
  static constexpr const char* kNames[] = {
      "System.Boolean", "System.SByte",    "System.Byte",           "System.Int16",  "System.UInt16",   "System.Int32",
      "System.UInt32",  "System.Int64",    "System.UInt64",         "System.Single", "System.Double",   "System.String",
      "System.Byte[]",  "System.DateTime", "System.DateTimeOffset", "System.Guid",   "System.TimeSpan", "System.Uri"};
  return kNames[static_cast<int>(p)];
}

// Accepts outer whitespace, one sign and decimal digits: " -42 " gives -42, while "", "-" and
// "4.0" are refused. On failure out keeps its old value.
bool TextToInteger(std::string_view text, __int128 min, __int128 max, __int128& out) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  __int128 value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value within 64 bits, so the next multiplication by ten
    // cannot overflow __int128. The limit is on the magnitude: -9223372036854775808 passes, being
    // 2^63 before the sign.
    if (value > static_cast<__int128>(UINT64_MAX)) return false;
  }
  if (negative) value = -value;
  if (value < min || value > max) return false;
  out = value;
  return true;
}

// A nonzero number is true, but just under an Integer token; a Float such as 1.0 is refused. Text
// is compared after trimming spaces and lowering ASCII capitals, so " True " fits and "1" does
// not.
bool ScalarToBool(JsonToken token, const JsonScalar& s, bool& out) {
  if (auto* b = std::get_if<bool>(&s)) {
    out = *b;
    return true;
  }
  if (token == JsonToken::Integer) {
    if (auto* i = std::get_if<std::int64_t>(&s)) return out = *i != 0, true;
    if (auto* u = std::get_if<std::uint64_t>(&s)) return out = *u != 0, true;
  }
  if (auto* text = std::get_if<std::string>(&s); text && token == JsonToken::String) {
    std::string t = *text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    for (auto& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (t == "true" || t == "false") return out = t == "true", true;
  }
  return false;
}

// A Boolean scalar matches no branch and is refused. The numeric branches share the range check at
// the end, while text gets the same check inside TextToInteger.
bool ScalarToInteger(JsonToken token, const JsonScalar& s, __int128 min, __int128 max, __int128& out) {
  __int128 value = 0;
  if (auto* i = std::get_if<std::int64_t>(&s)) {
    value = *i;
  } else if (auto* u = std::get_if<std::uint64_t>(&s)) {
    value = *u;
  } else if (token == JsonToken::Float && (std::holds_alternative<double>(s) || std::holds_alternative<float>(s))) {
    double d = std::holds_alternative<double>(s) ? std::get<double>(s) : std::get<float>(s);
    // A float has to be a whole number: 3.0 gives 3, while 3.5 and NaN fail. The size bound keeps
    // the cast below within __int128.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 1.8e19) return false;
    value = static_cast<__int128>(d);
  } else if (auto* text = std::get_if<std::string>(&s); text && token == JsonToken::String) {
    return TextToInteger(*text, min, max, out);
  } else {
    return false;
  }
  if (value < min || value > max) return false;
  out = value;
  return true;
}

bool ScalarToDouble(JsonToken token, const JsonScalar& s, double& out) {
  if (auto* d = std::get_if<double>(&s)) return out = *d, true;
  if (auto* f = std::get_if<float>(&s)) return out = *f, true;
  if (auto* i = std::get_if<std::int64_t>(&s)) return out = static_cast<double>(*i), true;
  if (auto* u = std::get_if<std::uint64_t>(&s)) return out = static_cast<double>(*u), true;
  if (auto* text = std::get_if<std::string>(&s); text && token == JsonToken::String)
    return json_text::TryParseDouble(*text, out);
  return false;
}

// The token decides first. String, Integer, Date and Bytes leave the switch for the shared tail,
// Float and Boolean are formatted in place, and other tokens fail, so a null does not turn into
// text.
bool ScalarToString(JsonToken token, const JsonScalar& s, std::string& out) {
  switch (token) {
    case JsonToken::String:
    case JsonToken::Integer:
    case JsonToken::Date:
    case JsonToken::Bytes:
      break;
    case JsonToken::Float:
      if (auto* d = std::get_if<double>(&s)) return out = json_text::JsonDoubleText(*d), true;
      if (auto* f = std::get_if<float>(&s)) return out = json_text::JsonFloatText(*f), true;
      break;
    case JsonToken::Boolean:
      if (auto* b = std::get_if<bool>(&s)) return out = *b ? "true" : "false", true;
      return false;
    default:
      return false;
  }
  if (auto* text = std::get_if<std::string>(&s)) return out = *text, true;
  if (auto* date = std::get_if<engine::DateTime>(&s)) return out = json_text::FormatIsoDate(*date), true;
  if (auto* offset = std::get_if<DateTimeOffset>(&s)) return out = json_text::FormatIsoDate(*offset), true;
  if (IsNone(s)) return false;
  out = ScalarText(s);
  return true;
}

bool ScalarToBytes(JsonToken token, const JsonScalar& s, JsonBytes& out) {
  if (auto* b = std::get_if<JsonBytes>(&s)) return out = *b, true;
  if (auto* text = std::get_if<std::string>(&s); text && token == JsonToken::String) {
    auto decoded = json_text::Base64Decode(*text);
    if (!decoded) return false;
    out = std::move(*decoded);
    return true;
  }
  return false;
}

bool ScalarToDateTime(JsonToken token, const JsonScalar& s, engine::DateTime& out) {
  if (auto* d = std::get_if<engine::DateTime>(&s)) return out = *d, true;
  if (auto* o = std::get_if<DateTimeOffset>(&s)) return out = o->DateTime(), true;
  if (auto* text = std::get_if<std::string>(&s); text && token == JsonToken::String) {
    auto parsed = json_text::TryParseDateTime(*text);
    if (parsed) out = *parsed;
    return parsed.has_value();
  }
  return false;
}

bool ScalarToDateTimeOffset(JsonToken token, const JsonScalar& s, DateTimeOffset& out) {
  if (auto* o = std::get_if<DateTimeOffset>(&s)) return out = *o, true;
  // Building an offset from a plain date can throw ArgumentException; it is caught so that such a
  // date is reported as false, like other values that do not convert.
  try {
    if (auto* d = std::get_if<engine::DateTime>(&s)) return out = DateTimeOffset(*d), true;
  } catch (const engine::ArgumentException&) {
    return false;
  }
  if (auto* text = std::get_if<std::string>(&s); text && token == JsonToken::String) {
    auto parsed = json_text::TryParseDateTimeOffset(*text);
    if (parsed) out = *parsed;
    return parsed.has_value();
  }
  return false;
}

bool ScalarToGuid(JsonToken, const JsonScalar& s, Guid& out) {
  if (auto* g = std::get_if<Guid>(&s)) return out = *g, true;
  // The span has a fixed extent of 16, so the size must be checked first; bytes of another length
  // match nothing below and are refused.
  if (auto* b = std::get_if<JsonBytes>(&s); b && b->size() == 16)
    return out = Guid(std::span<const std::uint8_t, 16>(b->data(), 16)), true;
  if (auto* text = std::get_if<std::string>(&s)) {
    auto parsed = Guid::TryParse(*text);
    if (parsed) out = *parsed;
    return parsed.has_value();
  }
  return false;
}

bool ScalarToTimeSpan(JsonToken, const JsonScalar& s, engine::TimeSpan& out) {
  if (auto* t = std::get_if<engine::TimeSpan>(&s)) return out = *t, true;
  if (auto* text = std::get_if<std::string>(&s)) {
    auto parsed = json_text::TryParseTimeSpan(*text);
    if (parsed) out = *parsed;
    return parsed.has_value();
  }
  return false;
}

// The result is optional so that a caller needs no Uri beforehand. Text is tested with
// IsWellFormed before a Uri is built from it.
bool ScalarToUri(JsonToken, const JsonScalar& s, std::optional<Uri>& out) {
  if (auto* u = std::get_if<Uri>(&s)) return out = *u, true;
  if (auto* text = std::get_if<std::string>(&s); text && Uri::IsWellFormed(*text)) return out.emplace(*text), true;
  return false;
}

}  // namespace json_detail
