#pragma once
// A named culture ("de-DE") and the number texts it writes, through ICU:
//   CultureInfo("de-DE").FormatNumber(1234567, "N0")  -> "1.234.567"
//   CultureInfo("en-US").FormatNumber(4.5, "F2")      -> "4.50"
// The standard formats N and F (with an optional precision) use the culture's separators
// and round halves away from zero, as the platform does; every other format is written
// invariantly (engine/runtime/number_format.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class CultureInfo {
 public:
  explicit CultureInfo(std::string name);

  // The culture numbers use before any language chose one.
  static CultureInfo CurrentCulture() { return CultureInfo("en-US"); }

  const std::string& Name() const { return name_; }
  std::string FormatNumber(std::int64_t value, std::string_view format) const;
  std::string FormatNumber(double value, std::string_view format) const;

  friend bool operator==(const CultureInfo& a, const CultureInfo& b) { return a.name_ == b.name_; }

 private:
  std::string name_;
};

}  // namespace engine
