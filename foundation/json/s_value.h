#pragma once
// A scalar token: a kind and a scalar, both fixed at construction. The kind follows
// from the scalar's type unless given; read text gives 64-bit integers and doubles.
// Values compare by kind and scalar (floats within a small relative tolerance).
//
// Scalars keep their type within these groups: signed integers are held as 64-bit,
// unsigned 64-bit integers as such, other unsigned ones and enum values as 64-bit
// signed; float and double stay apart (a float is written in single precision).
#include <concepts>
#include <string>
#include <type_traits>

#include "foundation/json/s_token.h"
#include "foundation/json_stream/json_scalar.h"

// The platform's type codes, reported for a value's scalar.
enum class TypeCode : int {
  Empty = 0,
  Object = 1,
  DBNull = 2,
  Boolean = 3,
  Char = 4,
  SByte = 5,
  Byte = 6,
  Int16 = 7,
  UInt16 = 8,
  Int32 = 9,
  UInt32 = 10,
  Int64 = 11,
  UInt64 = 12,
  Single = 13,
  Double = 14,
  Decimal = 15,
  DateTime = 16,
  String = 18,
};

class SValue : public SToken, public JSONValue {
 public:
  SValue(JsonScalar value, STokenType kind);
  // The kind from the scalar's type; a type without a kind (a single character, for
  // one) fails with "Could not determine JSON object type for type {0}.".
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, SValue> &&
           !std::is_same_v<std::remove_cvref_t<T>, JsonScalar>) explicit SValue(T&& scalar)
      : SValue(FromScalar(std::forward<T>(scalar))) {}
  SValue(const SValue& other) : SToken(), value_(other.value_), kind_(other.kind_) {}

  static std::unique_ptr<SValue> CreateNull() { return std::make_unique<SValue>(JsonScalar{}, STokenType::Null); }
  static std::unique_ptr<SValue> CreateUndefined() {
    return std::make_unique<SValue>(JsonScalar{}, STokenType::Undefined);
  }
  static std::unique_ptr<SValue> CreateComment(std::optional<std::string> text) {
    return std::make_unique<SValue>(text ? JsonScalar(std::move(*text)) : JsonScalar{}, STokenType::Comment);
  }
  static std::unique_ptr<SValue> CreateString(std::string text) {
    return std::make_unique<SValue>(JsonScalar(std::move(text)), STokenType::String);
  }

  const JsonScalar& Value() const { return value_; }
  STokenType Type() const override { return kind_; }
  bool HasValues() const override { return false; }
  std::string_view TypeName() const override { return "SValue"; }
  std::unique_ptr<SToken> CloneToken() const override { return std::make_unique<SValue>(*this); }
  void WriteTo(JsonWriter& writer, JsonConverters converters = {}) const override;

  // The scalar's plain invariant text; empty for none.
  std::string ToString() const override;
  using SToken::ToString;
  // The scalar formatted with a numeric or date format ("D2", "F1", "yyyy-MM-dd").
  std::string ToString(std::string_view format) const;

  bool Equals(const SToken* other) const override;
  std::size_t GetHashCode() const override;
  // This value's kind decides how both scalars compare; none sorts first.
  int CompareTo(const SValue* other) const;
  // The untyped comparison: a value token, or a bare scalar.
  int CompareTo(const JsonScalar& scalar) const { return Compare(kind_, value_, scalar); }
  static int Compare(STokenType kind, const JsonScalar& a, const JsonScalar& b);

  TypeCode GetTypeCode() const;

  friend bool operator==(const SValue& a, const SValue& b) { return a.Equals(&b); }

 private:
  struct Made {
    JsonScalar value;
    STokenType kind;
  };
  explicit SValue(Made made) : value_(std::move(made.value)), kind_(made.kind) {}
  template <class T>
  static Made FromScalar(T&& scalar);
  [[noreturn]] static void ThrowNoKind(std::string_view typeName);

  JsonScalar value_;
  STokenType kind_;
};

GAME_TYPE_NAME(SValue, "SValue")

template <class T>
SValue::Made SValue::FromScalar(T&& scalar) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, std::nullptr_t> || std::is_same_v<D, std::monostate>) {
    return {JsonScalar{}, STokenType::Null};
  } else if constexpr (std::is_same_v<D, bool>) {
    return {JsonScalar(scalar), STokenType::Boolean};
  } else if constexpr (std::is_same_v<D, char> || std::is_same_v<D, char8_t> || std::is_same_v<D, char16_t> ||
                       std::is_same_v<D, char32_t> || std::is_same_v<D, wchar_t>) {
    ThrowNoKind("System.Char");
  } else if constexpr (std::is_integral_v<D> && std::is_unsigned_v<D> && sizeof(D) == 8) {
    return {JsonScalar(static_cast<std::uint64_t>(scalar)), STokenType::Integer};
  } else if constexpr (std::is_integral_v<D>) {
    return {JsonScalar(static_cast<std::int64_t>(scalar)), STokenType::Integer};
  } else if constexpr (std::is_enum_v<D>) {
    return {JsonScalar(static_cast<std::int64_t>(scalar)), STokenType::Integer};
  } else if constexpr (std::is_same_v<D, double>) {
    return {JsonScalar(scalar), STokenType::Float};
  } else if constexpr (std::is_same_v<D, float>) {
    return {JsonScalar(scalar), STokenType::Float};
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    if (!scalar) return {JsonScalar{}, STokenType::Null};
    return {JsonScalar(std::string(scalar)), STokenType::String};
  } else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<D, JsonBytes>) {
    return {JsonScalar(std::string(std::string_view(scalar))), STokenType::String};
  } else if constexpr (std::is_same_v<D, engine::DateTime> || std::is_same_v<D, DateTimeOffset>) {
    return {JsonScalar(scalar), STokenType::Date};
  } else if constexpr (std::is_same_v<D, JsonBytes>) {
    return {JsonScalar(std::forward<T>(scalar)), STokenType::Bytes};
  } else if constexpr (std::is_same_v<D, Guid>) {
    return {JsonScalar(scalar), STokenType::Guid};
  } else if constexpr (std::is_same_v<D, Uri>) {
    return {JsonScalar(scalar), STokenType::Uri};
  } else if constexpr (std::is_same_v<D, engine::TimeSpan>) {
    return {JsonScalar(scalar), STokenType::TimeSpan};
  } else if constexpr (engine::HasTypeName<D>) {
    ThrowNoKind(engine::FullTypeName<D>());
  } else {
    ThrowNoKind("System.Object");
  }
}
