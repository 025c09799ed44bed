#pragma once
// A 128-bit identifier with the platform's byte layout and "D" text form
// ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case).
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class Guid {
 public:
  Guid() = default;
  // The bytes in the platform's layout: the first three groups little-endian.
  explicit Guid(std::span<const std::uint8_t, 16> bytes);
  // Any of the forms "D", "N", "B" ({...}) and "P" ((...)); nullopt when the text is none of them.
  static std::optional<Guid> TryParse(std::string_view text);
  // As TryParse, but malformed text is a FormatException.
  static Guid Parse(std::string_view text);

  const std::array<std::uint8_t, 16>& ToByteArray() const { return bytes_; }
  std::string ToString() const;

  bool operator==(const Guid&) const = default;
  // The platform's order: the three leading groups as unsigned numbers, then the bytes.
  std::strong_ordering operator<=>(const Guid& other) const;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};
