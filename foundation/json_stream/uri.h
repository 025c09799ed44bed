#pragma once
// An absolute address ("scheme:rest"), kept as the text it was made from.
#include <compare>
#include <string>
#include <string_view>

class Uri {
 public:
  Uri() = default;
  // A FormatException when the text has no scheme.
  explicit Uri(std::string_view text);
  static bool IsWellFormed(std::string_view text);

  const std::string& ToString() const { return text_; }

  bool operator==(const Uri&) const = default;
  auto operator<=>(const Uri&) const = default;

 private:
  std::string text_;
};
