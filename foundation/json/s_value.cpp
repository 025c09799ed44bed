/*
 * Keeps a scalar together with a kind, and writes, formats, compares and hashes it. The kind
 * chooses how a value is written and by which rule it is compared, while the alternative held in
 * the variant decides whether it is used directly or converted first. The two need not match: an
 * Integer may hold a double, which is why many branches test the alternative. Equals and CompareTo
 * both rest on Compare, which handles empty values before it looks at the kind.
 */
#include "foundation/json/s_value.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/number_format.h"
#include "foundation/json/json_serializer.h"
#include "foundation/json/s_scalar_convert.h"

SValue::SValue(JsonScalar value, STokenType kind) : value_(std::move(value)), kind_(kind) {}

void SValue::ThrowNoKind(std::string_view typeName) {
  throw engine::ArgumentException("Could not determine JSON object type for type " + std::string(typeName) + ".");
}

// Converters come first, and the first one that accepts the scalar's type and can write replaces
// the normal output. An empty value skips them and is written by its kind.
void SValue::WriteTo(JsonWriter& writer, JsonConverters converters) const {
  if (!converters.empty() && !IsNone(value_)) {
    bool written = false;
    std::visit(
        [&](const auto& scalar) {
          using A = std::decay_t<decltype(scalar)>;
          // The empty alternative has no type information to look up, so its branch must not be
          // compiled.
          if constexpr (!std::is_same_v<A, std::monostate>) {
            const JsonTypeInfo& type = JsonTypeOf<A>();
            for (const auto& converter : converters) {
              if (converter && converter->CanConvert(type) && converter->CanWrite()) {
                auto serializer = JsonSerializer::CreateDefault();
                converter->WriteJson(writer, ConstJsonRef(&type, &scalar), *serializer);
                written = true;
                // This return leaves only the visitor, so the written flag is what stops WriteTo
                // from writing the value a second time.
                return;
              }
            }
          }
        },
        value_);
    if (written) return;
  }
  switch (kind_) {
    case STokenType::Comment:
      // The text made by ScalarText is a temporary that lives until the whole call expression
      // ends, so the view passed to the writer stays valid during the call.
      if (auto* text = std::get_if<std::string>(&value_))
        writer.WriteComment(*text);
      else
        writer.WriteComment(IsNone(value_) ? std::nullopt : std::optional<std::string_view>(ScalarText(value_)));
      return;
    case STokenType::Integer:
      // The scalars a reader makes are written as they are; others go through the conversion.
      if (auto* i = std::get_if<std::int64_t>(&value_))
        writer.WriteValue(*i);
      else if (auto* u = std::get_if<std::uint64_t>(&value_))
        writer.WriteValue(*u);
      else
        writer.WriteValue(ConvertTo<std::int64_t>(this));
      return;
    case STokenType::Float:
      if (auto* d = std::get_if<double>(&value_))
        writer.WriteValue(*d);
      else if (auto* f = std::get_if<float>(&value_))
        writer.WriteValue(*f);
      else
        writer.WriteValue(ConvertTo<double>(this));
      return;
    case STokenType::String:
    case STokenType::Guid:
    case STokenType::Uri:
    case STokenType::TimeSpan:
      // Kinds written as text may still hold nothing, which gives null and not an empty string.
      if (IsNone(value_))
        writer.WriteNull();
      else if (auto* text = std::get_if<std::string>(&value_))
        writer.WriteValue(std::string_view(*text));
      else
        writer.WriteValue(ScalarText(value_));
      return;
    case STokenType::Boolean:
      writer.WriteValue(ConvertTo<bool>(this));
      return;
    case STokenType::Null:
      writer.WriteNull();
      return;
    case STokenType::Undefined:
      writer.WriteUndefined();
      return;
    case STokenType::Date:
      // A DateTimeOffset is passed on as it is; any other scalar goes through the DateTime
      // conversion.
      if (auto* offset = std::get_if<DateTimeOffset>(&value_))
        writer.WriteValue(*offset);
      else
        writer.WriteValue(ConvertTo<engine::DateTime>(this));
      return;
    case STokenType::Raw:
      writer.WriteRawValue(ScalarText(value_));
      return;
    case STokenType::Bytes:
      if (auto* bytes = std::get_if<JsonBytes>(&value_))
        writer.WriteValue(*bytes);
      else
        writer.WriteNull();
      return;
    default:
      throw engine::ArgumentOutOfRangeException("TokenType", "Unexpected token type.");
  }
}

std::string SValue::ToString() const { return ScalarText(value_); }

// The format applies to numbers and DateTime only. Other scalars, DateTimeOffset included, ignore
// it and give their plain text.
std::string SValue::ToString(std::string_view format) const {
  if (auto* i = std::get_if<std::int64_t>(&value_)) return engine::FormatNumber(*i, format);
  if (auto* u = std::get_if<std::uint64_t>(&value_)) return engine::FormatNumber(*u, format);
  if (auto* d = std::get_if<double>(&value_)) return engine::FormatNumber(*d, format);
  if (auto* f = std::get_if<float>(&value_)) return engine::FormatNumber(*f, format);
  if (auto* date = std::get_if<engine::DateTime>(&value_)) return date->ToString(format);
  return ScalarText(value_);
}

// Kinds must match before Compare runs, so Integer 1 and Float 1.0 are unequal although Compare
// would find no difference in number. The test also keeps scalars of unrelated kinds away from the
// cases that throw.
bool SValue::Equals(const SToken* other) const {
  if (other == this) return true;
  auto* value = dynamic_cast<const SValue*>(other);
  if (!value) return false;
  return kind_ == value->kind_ && Compare(kind_, value_, value->value_) == 0;
}

std::size_t SValue::GetHashCode() const {
  return std::visit(
      [](const auto& v) -> std::size_t {
        using A = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<A, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<A, JsonBytes>) {
          return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
        } else if constexpr (std::is_same_v<A, engine::DateTime>) {
          return std::hash<std::int64_t>()(v.Ticks());
        } else if constexpr (std::is_same_v<A, DateTimeOffset>) {
          // Hashing the UTC ticks gives 10:00 at +02:00 and 08:00 at +00:00 the same hash.
          return std::hash<std::int64_t>()(v.UtcTicks());
        } else if constexpr (std::is_same_v<A, engine::TimeSpan>) {
          return std::hash<std::int64_t>()(v.Ticks());
        } else if constexpr (std::is_same_v<A, Guid>) {
          const auto& b = v.ToByteArray();
          return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        } else if constexpr (std::is_same_v<A, Uri>) {
          return std::hash<std::string>()(v.ToString());
        } else {
          return std::hash<A>()(v);
        }
      },
      value_);
}

// The kind of this value sets the rule and the other value is converted to suit, so swapping the
// two sides can select another rule. A missing value sorts first.
int SValue::CompareTo(const SValue* other) const {
  if (!other) return 1;
  return Compare(kind_, value_, other->value_);
}

namespace {

// Needs only operator< and does not subtract, so integers at the ends of their range cannot
// overflow.
int Sign(auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); }

int CompareDoubles(double a, double b) {
  // Equal infinities have to be caught here, because their difference below would be NaN.
  if (a == b) return 0;
  // The tolerance grows with the operands, and the added 10 keeps it above zero near zero. For 0.1
  // + 0.2 against 0.3 it is about 2.4E-15 while the difference is about 5.6E-17, so they count as
  // equal.
  double tolerance = (std::fabs(a) + std::fabs(b) + 10.0) * 2.220446049250313E-16;
  double difference = a - b;
  // The strict comparisons matter for infinity: against a finite number both tolerance and
  // difference are infinite, so the pair is not taken as equal. With NaN both tests are false and
  // the checks below decide.
  if (-tolerance < difference && tolerance > difference) return 0;
  // The platform's order puts NaN before every number and equal to itself.
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  if (std::isnan(b)) return 1;
  return a < b ? -1 : 1;
}

bool IsFloating(const JsonScalar& s) { return std::holds_alternative<double>(s) || std::holds_alternative<float>(s); }

[[noreturn]] void Mismatch(const char* type) {
  throw engine::ArgumentException(std::string("Object must be of type ") + type + ".");
}

}  // namespace

// Returns -1, 0 or 1. An empty value sorts before any other and equals another empty one, whatever
// the kind, so the cases below can rely on both sides holding something.
int SValue::Compare(STokenType kind, const JsonScalar& a, const JsonScalar& b) {
  if (IsNone(a)) return IsNone(b) ? 0 : -1;
  if (IsNone(b)) return 1;
  switch (kind) {
    case STokenType::Comment:
    case STokenType::String:
    case STokenType::Raw: {
      auto* x = std::get_if<std::string>(&a);
      auto* y = std::get_if<std::string>(&b);
      // Text is ordered by its bytes, not by language rules, so "B" comes before "a".
      int c = x && y ? x->compare(*y) : ScalarText(a).compare(ScalarText(b));
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case STokenType::Integer: {
      if (std::holds_alternative<std::uint64_t>(a) || std::holds_alternative<std::uint64_t>(b)) {
        if (IsFloating(a) || IsFloating(b))
          return Sign(static_cast<long double>(ConvertScalar<double>(a)),
                      static_cast<long double>(ConvertScalar<double>(b)));
        // Signed and unsigned 64-bit values both fit into 128 bits. Compared as int64,
        // 18446744073709551615 would turn into -1 and equal a real -1; widened, it is correctly
        // the greater.
        auto wide = [](const JsonScalar& v) -> __int128 {
          if (auto* u = std::get_if<std::uint64_t>(&v)) return *u;
          return ConvertScalar<std::int64_t>(v);
        };
        return Sign(wide(a), wide(b));
      }
      // A floating operand moves the comparison to doubles, so 1 against 1.5 gives -1 instead of
      // losing the fraction.
      if (IsFloating(a) || IsFloating(b)) return CompareDoubles(ConvertScalar<double>(a), ConvertScalar<double>(b));
      return Sign(ConvertScalar<std::int64_t>(a), ConvertScalar<std::int64_t>(b));
    }
    case STokenType::Float:
      return CompareDoubles(ConvertScalar<double>(a), ConvertScalar<double>(b));
    case STokenType::Boolean:
      return Sign(ConvertScalar<bool>(a), ConvertScalar<bool>(b));
    case STokenType::Date: {
      // The left side chooses the form: a DateTime reduces an offset on the right to its DateTime,
      // while an offset on the left lifts a plain DateTime to an offset. Other scalars are a cast
      // error.
      if (auto* d = std::get_if<engine::DateTime>(&a)) {
        engine::DateTime other;
        if (auto* od = std::get_if<engine::DateTime>(&b))
          other = *od;
        else if (auto* oo = std::get_if<DateTimeOffset>(&b))
          other = oo->DateTime();
        else
          throw engine::InvalidCastException("Specified cast is not valid.");
        return Sign(*d, other);
      }
      auto offsetOf = [](const JsonScalar& s) {
        if (auto* o = std::get_if<DateTimeOffset>(&s)) return *o;
        if (auto* d = std::get_if<engine::DateTime>(&s)) return DateTimeOffset(*d);
        throw engine::InvalidCastException("Specified cast is not valid.");
      };
      return Sign(offsetOf(a), offsetOf(b));
    }
    case STokenType::Bytes: {
      auto* x = std::get_if<JsonBytes>(&a);
      auto* y = std::get_if<JsonBytes>(&b);
      // A wrong type on the right is an argument error, on the left a cast error; the right is
      // checked first.
      if (!y) Mismatch("byte[]");
      if (!x) throw engine::InvalidCastException("Specified cast is not valid.");
      // Length decides before content, so {1, 2} is greater than {9}. The bytes are compared only
      // for equal lengths.
      if (x->size() != y->size()) return x->size() < y->size() ? -1 : 1;
      for (size_t i = 0; i < x->size(); ++i)
        if ((*x)[i] != (*y)[i]) return (*x)[i] < (*y)[i] ? -1 : 1;
      return 0;
    }
    case STokenType::Guid: {
      auto* y = std::get_if<Guid>(&b);
      if (!y) Mismatch("Guid");
      auto* x = std::get_if<Guid>(&a);
      if (!x) throw engine::InvalidCastException("Specified cast is not valid.");
      return Sign(*x, *y);
    }
    case STokenType::Uri: {
      auto* y = std::get_if<Uri>(&b);
      if (!y) Mismatch("Uri");
      // Only the right side must hold a Uri; the left is compared through its text.
      int c = ScalarText(a).compare(y->ToString());
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case STokenType::TimeSpan: {
      auto* y = std::get_if<engine::TimeSpan>(&b);
      if (!y) Mismatch("TimeSpan");
      auto* x = std::get_if<engine::TimeSpan>(&a);
      if (!x) throw engine::InvalidCastException("Specified cast is not valid.");
      return Sign(*x, *y);
    }
    default:
      throw engine::ArgumentOutOfRangeException("valueType",
                                                "Unexpected value type: " + std::string(STokenTypeName(kind)));
  }
}

TypeCode SValue::GetTypeCode() const {
  static constexpr TypeCode kCodes[] = {TypeCode::Empty,    TypeCode::Int64,   TypeCode::UInt64, TypeCode::Double,
                                        TypeCode::Single,   TypeCode::Boolean, TypeCode::String, TypeCode::Object,
                                        TypeCode::DateTime, TypeCode::Object,  TypeCode::Object, TypeCode::Object,
                                        TypeCode::Object};
  // The table is indexed by variant position, as in KindOf. This check catches an added or removed
  // alternative but not a changed order, which has to be carried over by hand.
  static_assert(std::size(kCodes) == std::variant_size_v<JsonScalar>);
  return kCodes[value_.index()];
}
