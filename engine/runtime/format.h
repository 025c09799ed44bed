#pragma once
// Composite formatting as the platform does it, with the invariant culture:
//   engine::Format("{0} of {1}", 3, "five")          -> "3 of five"
//   engine::Format("{0:D2}:{1:00}", 7, 5)            -> "07:05"
//   engine::Format("{0,5}|{0,-5}|", 42)              -> "   42|42   |"
//   engine::Format("{0:dd.MM.yyyy HH.mm}", dateTime) -> "24.12.2023 18.30"
//   engine::Format("{{literal}}")                    -> "{literal}"
// An item is {index[,alignment][:format]}. Numbers take numeric formats (number_format.h),
// DateTime date patterns (date_format.h), TimeSpan span patterns, enums with a table
// "G"/"D"/"X"/"F"; bools ("True"/"False"), characters and texts ignore the format.
// Any other type is written with its ToString(format), ToString() or operator<<.
// A malformed format fails with FormatException "Input string was not in a correct
// format."; an index past the arguments with "Index (zero based) must be greater than
// or equal to zero and less than the size of the argument list.".
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/number_format.h"

namespace engine {

// One argument of a composite format; owns its value so that argument lists may be
// kept (a custom object is kept as a copy when it can be copied).
class FormatArg {
 public:
  struct Signed {
    std::int64_t value;
    int bits;
  };
  using Writer = std::function<std::string(std::string_view format)>;

  FormatArg() = default;  // the null argument: written as the empty text
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(char v) : value_(v) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>)
      value_ = Signed{static_cast<std::int64_t>(v), static_cast<int>(sizeof(T) * 8)};
    else
      value_ = static_cast<std::uint64_t>(v);
  }
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char* v) {
    if (v) value_ = std::string(v);
  }
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const DateTime& v) : value_(v) {}
  FormatArg(const TimeSpan& v) : value_(v) {}
  template <class T>
  FormatArg(const std::optional<T>& v) {
    if (v) *this = FormatArg(*v);
  }
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E v) {
    if constexpr (HasEnumTable<E>) {
      value_ = Writer([v](std::string_view f) { return FormatEnum(v, f); });
    } else {
      *this = FormatArg(static_cast<std::underlying_type_t<E>>(v));
    }
  }
  // Anything else that can write itself.
  template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             !std::same_as<T, DateTime> && !std::same_as<T, TimeSpan> && !std::same_as<T, FormatArg>)
  FormatArg(const T& v) : value_(MakeWriter(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // The argument's text under an item format.
  std::string ToString(std::string_view format) const;

  template <class E>
  static std::string FormatEnum(E v, std::string_view f);

 private:
  template <class T>
  static Writer MakeWriter(const T& v);

  std::variant<std::monostate, bool, char, Signed, std::uint64_t, float, double, std::string, DateTime, TimeSpan, Writer>
      value_;
};

template <class T>
FormatArg::Writer FormatArg::MakeWriter(const T& v) {
  auto write = [](const T& obj, std::string_view f) -> std::string {
    if constexpr (requires { { obj.ToString(f) } -> std::convertible_to<std::string>; }) {
      return obj.ToString(f);
    } else if constexpr (requires { { obj.ToString() } -> std::convertible_to<std::string>; }) {
      (void)f;
      return obj.ToString();
    } else {
      static_assert(requires(std::ostream& os) { os << obj; }, "this type cannot be written as text");
      (void)f;
      std::ostringstream os;
      os << obj;
      return os.str();
    }
  };
  if constexpr (std::is_copy_constructible_v<T>)
    return [copy = v, write](std::string_view f) { return write(copy, f); };
  else
    return [&v, write](std::string_view f) { return write(v, f); };
}

template <class E>
std::string FormatArg::FormatEnum(E v, std::string_view f) {
  if (f.empty() || f == "G" || f == "g") return EnumToString(v);
  if (f == "D" || f == "d") return std::to_string(EnumNumber(v));
  if (f == "X" || f == "x") {
    // Hexadecimal in the width of the underlying type, as the platform writes it.
    std::string hex = FormatNumber(static_cast<std::underlying_type_t<E>>(v), f);
    size_t width = sizeof(std::underlying_type_t<E>) * 2;
    if (hex.size() < width) hex.insert(0, width - hex.size(), '0');
    return hex;
  }
  if (f == "F" || f == "f") return EnumToString(v);
  throw FormatException("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
}

// Formats with a prepared argument list (for callers that collect arguments at run time).
std::string FormatWith(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatWith(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatWith(format, list);
  }
}

// The platform's default text of one value (a format item without a format).
template <class T>
std::string ToDisplayString(const T& value) {
  return FormatArg(value).ToString({});
}

}  // namespace engine
