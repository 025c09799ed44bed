/*
 * Turns the map of values into one checksummed block of bytes and back. Serialize appends each
 * field through PutU32 and PutBytes; Parse checks size, magic and checksum before a Reader walks
 * the entries, and returns Corrupt at the first thing that does not fit. Numbers are built with
 * shifts, so the bytes do not depend on the host's byte order.
 */
#include "engine/platform/player_prefs_format.h"

#include <bit>
#include <cstring>
#include <optional>

#include "engine/platform/crc32.h"

namespace engine::PrefsFormat {
namespace {

constexpr char kMagic[8] = {'G', 'R', 'P', 'R', 'E', 'F', 'S', '1'};
// These numbers are stored in files, so changing one would make existing stores misread.
enum class Kind : std::uint8_t { Int = 1, Float = 2, String = 3 };

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Lowest byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<std::uint8_t>& out, std::string_view s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Bounds-checked reading; every failure names what was wrong.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  size_t Remaining() const { return data_.size() - pos_; }
  std::optional<std::uint32_t> U32() {
    if (Remaining() < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  std::optional<std::uint8_t> U8() {
    if (Remaining() < 1) return std::nullopt;
    return data_[pos_++];
  }
  std::optional<std::string> Bytes() {
    auto len = U32();
    // The length is compared with what is left before the string is made, so a damaged length
    // cannot ask for a huge allocation.
    if (!len || *len > Remaining()) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), *len);
    pos_ += *len;
    return s;
  }

 private:
  std::span<const std::uint8_t> data_;
  size_t pos_ = 0;
};

}  // namespace

std::variant<Values, Corrupt> Parse(std::span<const std::uint8_t> data) {
  // Eight bytes of magic, four of count and four of checksum: 16 bytes is an empty store. The
  // check also keeps the size subtraction below from wrapping and lets the tail be read without
  // testing for nullopt.
  if (data.size() < sizeof kMagic + 8) return Corrupt{"too short"};
  if (std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return Corrupt{"unknown format"};
  auto body = data.first(data.size() - 4);
  Reader tail(data.last(4));
  if (Crc32(body) != *tail.U32()) return Corrupt{"checksum mismatch"};
  Reader r(body.subspan(sizeof kMagic));
  // The 9 below is one kind byte, four of key length and four of value or string length; with 20
  // bytes left, a count of 3 is refused.
  auto count = r.U32();
  // An entry takes at least 9 bytes, which bounds the count before anything is made.
  if (!count || *count > r.Remaining() / 9) return Corrupt{"bad entry count"};
  Values values;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto kind = r.U8();
    auto key = r.Bytes();
    if (!kind || !key) return Corrupt{"truncated entry"};
    Value value;
    switch (static_cast<Kind>(*kind)) {
      case Kind::Int: {
        auto v = r.U32();
        if (!v) return Corrupt{"truncated entry"};
        value = static_cast<std::int32_t>(*v);
        break;
      }
      case Kind::Float: {
        auto v = r.U32();
        if (!v) return Corrupt{"truncated entry"};
        value = std::bit_cast<float>(*v);
        break;
      }
      case Kind::String: {
        auto v = r.Bytes();
        if (!v) return Corrupt{"truncated entry"};
        value = std::move(*v);
        break;
      }
      default:
        return Corrupt{"unknown value kind"};
    }
    // Serialize writes each map key once, so a repeated key is refused rather than letting one
    // value win.
    if (!values.emplace(std::move(*key), std::move(value)).second) return Corrupt{"duplicate key"};
  }
  if (r.Remaining() != 0) return Corrupt{"trailing bytes"};
  return values;
}

std::vector<std::uint8_t> Serialize(const Values& values) {
  std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU32(out, static_cast<std::uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out.push_back(static_cast<std::uint8_t>(Kind::Int));
      PutBytes(out, key);
      PutU32(out, static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      out.push_back(static_cast<std::uint8_t>(Kind::Float));
      PutBytes(out, key);
      PutU32(out, std::bit_cast<std::uint32_t>(*f));
    } else {
      out.push_back(static_cast<std::uint8_t>(Kind::String));
      PutBytes(out, key);
      PutBytes(out, std::get<std::string>(value));
    }
  }
  // The checksum is computed before its own four bytes are appended, matching the body that Parse
  // checks.
  PutU32(out, Crc32(out));
  return out;
}

}  // namespace engine::PrefsFormat
