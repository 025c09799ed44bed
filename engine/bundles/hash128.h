#pragma once
// A 128-bit content hash: the version key of a bundle in the on-disk bundle cache. Its
// text is 32 hexadecimal digits; the all-zero hash is the invalid one ("no version").
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash128 {
 public:
  Hash128() = default;
  Hash128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  // 32 hexadecimal digits (either case), most significant first. Anything else gives the
  // invalid hash, as the text of a hash that is not there.
  static Hash128 Parse(std::string_view text);
  // The MD5 of the bytes as a hash: what the packer publishes for a bundle's content.
  static Hash128 Compute(std::span<const std::uint8_t> bytes);

  bool isValid() const { return high_ != 0 || low_ != 0; }
  // 32 lower-case hexadecimal digits.
  std::string ToString() const;
  std::uint64_t high() const { return high_; }
  std::uint64_t low() const { return low_; }

  bool operator==(const Hash128&) const = default;

 private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::Hash128> {
  std::size_t operator()(const engine::Hash128& h) const noexcept {
    return std::hash<std::uint64_t>{}(h.high() ^ (h.low() * 0x9E3779B97F4A7C15ull));
  }
};
