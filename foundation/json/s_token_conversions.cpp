// The value conversions of tokens (the plain, optional, text and address forms).
#include <cmath>
#include <limits>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/rounding.h"
#include "foundation/json/s_property.h"
#include "foundation/json/s_scalar_convert.h"
#include "foundation/json/s_value.h"
#include "foundation/json_stream/number_text.h"

namespace {

using K = STokenType;

// The kinds each target accepts.
constexpr STokenType kBooleanTypes[] = {K::Integer, K::Float, K::String, K::Comment, K::Raw, K::Boolean};
// These tables are matched against the token's kind only. Which scalar the token really holds is
// examined later, in Convert, and can still be refused there.
constexpr STokenType kNumberTypes[] = {K::Integer, K::Float, K::String, K::Comment, K::Raw, K::Boolean};
// The widest table: dates, bytes, guids, time spans and addresses all have a text form.
constexpr STokenType kStringTypes[] = {K::Date,    K::Integer, K::Float, K::String,   K::Comment, K::Raw,
                                       K::Boolean, K::Bytes,   K::Guid,  K::TimeSpan, K::Uri};
constexpr STokenType kGuidTypes[] = {K::String, K::Comment, K::Raw, K::Guid, K::Bytes};
constexpr STokenType kTimeSpanTypes[] = {K::String, K::Comment, K::Raw, K::TimeSpan};
constexpr STokenType kUriTypes[] = {K::String, K::Comment, K::Raw, K::Uri};
// Float passes this check, yet ToChar has no case for a floating scalar and ends in an
// invalid-cast error.
constexpr STokenType kCharTypes[] = {K::Integer, K::Float, K::String, K::Comment, K::Raw};
constexpr STokenType kDateTimeTypes[] = {K::Date, K::String, K::Comment, K::Raw};
// Kept with the others though no conversion reads it.
[[maybe_unused]] constexpr STokenType kBytesTypes[] = {K::Bytes, K::String, K::Comment, K::Raw, K::Integer};

// Left undefined on purpose of the specializations below: a type without a TARGET line does not
// compile.
template <class T>
struct Target;

// Name appears in the messages about kinds and casts; Article completes the overflow sentence, as
// in "too small for an Int32.".
#define TARGET(Type, Name, Table, Article)                            \
  template <>                                                         \
  struct Target<Type> {                                               \
    static constexpr const char* name = Name;                         \
    [[maybe_unused]] static constexpr const char* overflow = Article; \
    static std::span<const STokenType> Types() { return Table; }      \
  };
// The article is empty where the conversion does not go through ToInteger, the one caller of
// Overflow.
TARGET(bool, "Boolean", kBooleanTypes, "")
TARGET(std::int8_t, "SByte", kNumberTypes, "a signed byte")
TARGET(std::uint8_t, "Byte", kNumberTypes, "an unsigned byte")
TARGET(std::int16_t, "Int16", kNumberTypes, "an Int16")
TARGET(std::uint16_t, "UInt16", kNumberTypes, "a UInt16")
TARGET(std::int32_t, "Int32", kNumberTypes, "an Int32")
TARGET(std::uint32_t, "UInt32", kNumberTypes, "a UInt32")
TARGET(std::int64_t, "Int64", kNumberTypes, "an Int64")
TARGET(std::uint64_t, "UInt64", kNumberTypes, "a UInt64")
TARGET(float, "Single", kNumberTypes, "")
TARGET(double, "Double", kNumberTypes, "")
TARGET(char16_t, "Char", kCharTypes, "a character")
TARGET(engine::DateTime, "DateTime", kDateTimeTypes, "")
TARGET(DateTimeOffset, "DateTimeOffset", kDateTimeTypes, "")
TARGET(Guid, "Guid", kGuidTypes, "")
TARGET(engine::TimeSpan, "TimeSpan", kTimeSpanTypes, "")
#undef TARGET

const SValue* EnsureValue(const SToken* token) {
  // A property stands for its value. If that is empty, token becomes null here and the cast passes
  // the null on, so the caller must test the result.
  if (token->Type() == STokenType::Property) token = static_cast<const SProperty*>(token)->Value();
  return dynamic_cast<const SValue*>(token);
}

std::string KindName(const SToken* token) {
  // Names the kind of the property's value, since that is what failed to convert; an empty
  // property is reported as Null.
  if (token->Type() == STokenType::Property) {
    const SToken* value = static_cast<const SProperty*>(token)->Value();
    return std::string(STokenTypeName(value ? value->Type() : STokenType::Null));
  }
  return std::string(STokenTypeName(token->Type()));
}

// The value to convert, or an argument error naming the kind and the target.
const SValue* Checked(const SToken* token, std::span<const STokenType> types, bool nullable, const char* name) {
  // Containers and empty properties give no value and are refused even when nullable is set. An
  // object converted to an integer fails with "Can not convert Object to Int32.".
  const SValue* v = EnsureValue(token);
  bool valid = false;
  if (v) {
    for (auto t : types) valid = valid || t == v->Type();
    // Only the optional forms let Null and Undefined through; the plain form refuses them by kind.
    valid = valid || (nullable && (v->Type() == STokenType::Null || v->Type() == STokenType::Undefined));
  }
  if (!valid) throw engine::ArgumentException("Can not convert " + KindName(token) + " to " + name + ".");
  return v;
}

[[noreturn]] void InvalidCast(const JsonScalar& s, const char* to) {
  std::string from(ScalarTypeName(s));
  // Keeps what follows the last dot, so a qualified name such as "A.B" is shown as "B".
  if (auto dot = from.rfind('.'); dot != std::string::npos) from = from.substr(dot + 1);
  throw engine::InvalidCastException("Invalid cast from '" + from + "' to '" + to + "'.");
}

// Text as an integer: white space around, a sign, digits.
enum class Parsed { Ok, Format, Overflow };
// Accepts values up to UINT64_MAX on either side of zero and leaves the range of the final type to
// ToInteger. out is written only when the result is Ok.
Parsed ParseInteger(std::string_view text, __int128& out) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches empty or blank text as well as a sign alone. A space after the sign, as in "- 5",
  // fails in the digit loop.
  if (text.empty()) return Parsed::Format;
  __int128 value = 0;
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') return Parsed::Format;
    // Adding stops at the first excess, so value cannot outgrow 128 bits, but the scan goes on:
    // "18446744073709551616" is Overflow, while the same digits followed by "x" are Format.
    if (!overflow) value = value * 10 + (c - '0');
    if (value > static_cast<__int128>(UINT64_MAX)) overflow = true;
  }
  if (overflow) return Parsed::Overflow;
  out = negative ? -value : value;
  return Parsed::Ok;
}

template <class T>
[[noreturn]] void Overflow() {
  throw engine::OverflowException(std::string("Value was either too large or too small for ") + Target<T>::overflow +
                                  ".");
}

// Brings every accepted scalar into a 128-bit integer first, so that signed, unsigned, floating
// and text input share one range check at the end.
template <class T>
T ToInteger(const JsonScalar& s) {
  auto overflow = [] { Overflow<T>(); };
  __int128 wide = 0;
  if (auto* i = std::get_if<std::int64_t>(&s)) {
    wide = *i;
  } else if (auto* u = std::get_if<std::uint64_t>(&s)) {
    wide = *u;
  } else if (std::holds_alternative<double>(s) || std::holds_alternative<float>(s)) {
    double d = std::holds_alternative<double>(s) ? std::get<double>(s) : std::get<float>(s);
    double r = engine::RoundHalfEven(d);
    // Written as a negated test so that NaN, for which both comparisons are false, also overflows.
    // The bound of 2^64 keeps the cast below defined; 2^64 itself passes here and is caught by the
    // final check.
    if (!(r >= -1.8446744073709552e19 && r <= 1.8446744073709552e19)) overflow();
    wide = static_cast<__int128>(r);
  } else if (auto* b = std::get_if<bool>(&s)) {
    wide = *b ? 1 : 0;
  } else if (auto* text = std::get_if<std::string>(&s)) {
    // Text must be a whole number: "1.5" is a format error, although a floating scalar of 1.5 is
    // rounded and accepted.
    switch (ParseInteger(*text, wide)) {
      case Parsed::Ok:
        break;
      case Parsed::Overflow:
        // Does not return, so control cannot fall into the next case.
        Overflow<T>();
      case Parsed::Format:
        throw engine::FormatException("Input string was not in a correct format.");
    }
  } else {
    InvalidCast(s, Target<T>::name);
  }
  // The range check for all sources: for an unsigned byte 255 passes and 300 overflows, and -1
  // overflows for each unsigned type.
  if (wide < static_cast<__int128>(std::numeric_limits<T>::min()) ||
      wide > static_cast<__int128>(std::numeric_limits<T>::max()))
    overflow();
  return static_cast<T>(wide);
}

// The name is used only in the cast error, because Double, Single and Boolean share this function.
double ToDouble(const JsonScalar& s, const char* name) {
  if (auto* d = std::get_if<double>(&s)) return *d;
  if (auto* f = std::get_if<float>(&s)) return *f;
  // Integers beyond 2^53 may lose their last digits: 9007199254740993 becomes 9007199254740992.
  if (auto* i = std::get_if<std::int64_t>(&s)) return static_cast<double>(*i);
  if (auto* u = std::get_if<std::uint64_t>(&s)) return static_cast<double>(*u);
  if (auto* b = std::get_if<bool>(&s)) return *b ? 1.0 : 0.0;
  if (auto* text = std::get_if<std::string>(&s)) {
    double d = 0;
    if (!json_text::TryParseDouble(*text, d))
      throw engine::FormatException("Input string was not in a correct format.");
    return d;
  }
  InvalidCast(s, name);
}

// Text must spell true or false, in either case and with space or zero characters around it. The
// text "1" is therefore a format error, while the number 1 is true.
bool ToBoolean(const JsonScalar& s) {
  if (auto* b = std::get_if<bool>(&s)) return *b;
  if (auto* text = std::get_if<std::string>(&s)) {
    std::string t = *text;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (!t.empty() && space(t.back())) t.pop_back();
    while (!t.empty() && space(t.front())) t.erase(t.begin());
    for (auto& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (t == "true") return true;
    if (t == "false") return false;
    throw engine::FormatException("String '" + *text + "' was not recognized as a valid Boolean.");
  }
  // Any number other than zero is true, so 0.5 is true and so is NaN, which compares unequal to
  // 0.0.
  if (std::holds_alternative<double>(s) || std::holds_alternative<float>(s) ||
      std::holds_alternative<std::int64_t>(s) || std::holds_alternative<std::uint64_t>(s))
    return ToDouble(s, "Boolean") != 0.0;
  InvalidCast(s, "Boolean");
}

// A number is taken as the UTF-16 unit itself, so 65 gives 'A'. Text is taken as a character and
// not as digits, so "65" fails for being two characters long.
char16_t ToChar(const JsonScalar& s) {
  if (std::holds_alternative<std::int64_t>(s) || std::holds_alternative<std::uint64_t>(s)) {
    // The wide type holds both the signed and the unsigned scalar, so one comparison covers
    // negative and large values.
    __int128 v = std::holds_alternative<std::int64_t>(s) ? std::get<std::int64_t>(s) : std::get<std::uint64_t>(s);
    if (v < 0 || v > 0xFFFF)
      throw engine::OverflowException("Value was either too large or too small for a character.");
    return static_cast<char16_t>(v);
  }
  if (auto* text = std::get_if<std::string>(&s)) {
    // Exactly one UTF-16 unit: one code point below U+10000.
    auto* p = reinterpret_cast<const unsigned char*>(text->data());
    // Measures the first sequence only; a length that differs from the whole text means that more
    // follows. Four bytes encode a code point that needs two UTF-16 units.
    size_t n = text->empty() ? 0 : json_text::Utf8SequenceLength(p, p + text->size());
    if (n == 0 || n != text->size() || n == 4)
      throw engine::FormatException("String must be exactly one character long.");
    // Joins the payload bits of the bytes: C3 A9 gives 3 << 6 | 0x29 = 0xE9, and E2 82 AC gives
    // 0x20AC.
    char32_t cp = n == 1   ? p[0]
                  : n == 2 ? ((p[0] & 0x1F) << 6 | (p[1] & 0x3F))
                           : ((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    return static_cast<char16_t>(cp);
  }
  InvalidCast(s, "Char");
}

template <class T>
T Convert(const JsonScalar& s) {
  // bool and char16_t count as integral types, so their branches must come before the integral one
  // or they would be converted as plain numbers.
  if constexpr (std::is_same_v<T, bool>) {
    return ToBoolean(s);
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return ToChar(s);
  } else if constexpr (std::is_integral_v<T>) {
    return ToInteger<T>(s);
  } else if constexpr (std::is_same_v<T, double>) {
    return ToDouble(s, "Double");
  } else if constexpr (std::is_same_v<T, float>) {
    // A float is returned as it is; all other sources are converted to double first and then
    // narrowed.
    if (auto* f = std::get_if<float>(&s)) return *f;
    return static_cast<float>(ToDouble(s, "Single"));
  } else if constexpr (std::is_same_v<T, engine::DateTime>) {
    // The scalar's own type is tried first, then the related date type, and text is parsed last.
    if (auto* d = std::get_if<engine::DateTime>(&s)) return *d;
    if (auto* o = std::get_if<DateTimeOffset>(&s)) return o->DateTime();
    if (auto* text = std::get_if<std::string>(&s)) return json_text::ParseDateTime(*text);
    InvalidCast(s, "DateTime");
  } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
    if (auto* o = std::get_if<DateTimeOffset>(&s)) return *o;
    if (auto* d = std::get_if<engine::DateTime>(&s)) return DateTimeOffset(*d);
    if (auto* text = std::get_if<std::string>(&s)) return json_text::ParseDateTimeOffset(*text);
    InvalidCast(s, "DateTimeOffset");
  } else if constexpr (std::is_same_v<T, Guid>) {
    if (auto* g = std::get_if<Guid>(&s)) return *g;
    if (auto* b = std::get_if<JsonBytes>(&s)) {
      // The fixed-size span below requires exactly 16 bytes, so the length must be checked before
      // it is made.
      if (b->size() != 16) throw engine::ArgumentException("Byte array for GUID must be exactly 16 bytes long.", "b");
      return Guid(std::span<const std::uint8_t, 16>(b->data(), 16));
    }
    return Guid::Parse(ScalarText(s));
  } else {
    // The last branch serves time spans alone; a new convertible type without a branch of its own
    // stops the build here.
    static_assert(std::is_same_v<T, engine::TimeSpan>);
    if (auto* t = std::get_if<engine::TimeSpan>(&s)) return *t;
    return json_text::ParseTimeSpan(ScalarText(s));
  }
}

}  // namespace

// Fails on a null token and on an unaccepted kind. A token of an accepted kind that holds no
// scalar gives T{}, such as 0 or false.
template <class T>
requires STokenConvertible<T> T SToken::ConvertTo(const SToken* token) {
  if (!token) throw engine::ArgumentNullException("value");
  const SValue* v = Checked(token, Target<T>::Types(), false, Target<T>::name);
  if (IsNone(v->Value())) return T{};
  return Convert<T>(v->Value());
}

// A null token, and a Null or Undefined one without a scalar, give an empty result. A wrong kind
// or unreadable text still throws, so an empty result does not stand for a failed conversion.
template <class T>
requires STokenConvertible<T> std::optional<T> SToken::ConvertToOptional(const SToken* token) {
  if (!token) return std::nullopt;
  const SValue* v = Checked(token, Target<T>::Types(), true, Target<T>::name);
  if (IsNone(v->Value())) return std::nullopt;
  return Convert<T>(v->Value());
}

std::optional<std::string> SToken::ConvertToText(const SToken* token) {
  if (!token) return std::nullopt;
  const SValue* v = Checked(token, kStringTypes, true, "String");
  if (IsNone(v->Value())) return std::nullopt;
  // Bytes become Base64 and must be handled before the general text form: 01 02 03 gives "AQID".
  if (auto* b = std::get_if<JsonBytes>(&v->Value())) return json_text::Base64Encode(*b);
  return ScalarText(v->Value());
}

std::optional<Uri> SToken::ConvertToUri(const SToken* token) {
  if (!token) return std::nullopt;
  const SValue* v = Checked(token, kUriTypes, true, "Uri");
  if (IsNone(v->Value())) return std::nullopt;
  // A stored address is returned directly, without a round trip through text.
  if (auto* u = std::get_if<Uri>(&v->Value())) return *u;
  return Uri(ScalarText(v->Value()));
}

// Works on a bare scalar, so neither the kind tables nor the handling of a missing scalar applies;
// callers must deal with those first.
template <class T>
requires STokenConvertible<T> T ConvertScalar(const JsonScalar& scalar) { return Convert<T>(scalar); }

// The template bodies exist only in this source file, so other files can link only to the types
// instantiated here.
#define INSTANTIATE(Type)                               \
  template Type ConvertScalar<Type>(const JsonScalar&); \
  template Type SToken::ConvertTo<Type>(const SToken*); \
  template std::optional<Type> SToken::ConvertToOptional<Type>(const SToken*);
// One line for each of the 16 types in STokenConvertible. A type added there also needs a TARGET
// line, a branch in Convert unless an existing one fits, and a line here.
INSTANTIATE(bool)
INSTANTIATE(std::int8_t)
INSTANTIATE(std::uint8_t)
INSTANTIATE(std::int16_t)
INSTANTIATE(std::uint16_t)
INSTANTIATE(std::int32_t)
INSTANTIATE(std::uint32_t)
INSTANTIATE(std::int64_t)
INSTANTIATE(std::uint64_t)
INSTANTIATE(float)
INSTANTIATE(double)
INSTANTIATE(char16_t)
INSTANTIATE(engine::DateTime)
INSTANTIATE(DateTimeOffset)
INSTANTIATE(Guid)
INSTANTIATE(engine::TimeSpan)
#undef INSTANTIATE
