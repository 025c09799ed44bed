#pragma once
// Names for enumerations: one static table per enum, declared once at namespace scope
// (outside any namespace) next to the enum:
//
//   enum class Fruit : int { None = 0, Apple = 1, BigPear = 2 };
//   GAME_ENUM(Fruit, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Apple),
//             GAME_ENUM_WIRE(BigPear, "big_pear"))
//   GAME_FLAGS_ENUM(Access, GAME_ENUM_VALUE(Read), GAME_ENUM_VALUE(Write))
//
// Each entry has the member's name, its number and its wire name: the text sent on the
// wire, by default the lower-case name, or the override given with GAME_ENUM_WIRE.
// Lookups walk the table (enums are small); the declaration order is kept.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/exceptions.h"

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
  std::string_view wireOverride;  // empty: the lower-case name
  bool hasWireOverride = false;
};

template <class E>
struct EnumTable;  // specialised by GAME_ENUM / GAME_FLAGS_ENUM

template <class E>
concept HasEnumTable = std::is_enum_v<E> && requires {
  { EnumTable<E>::entries };
  { EnumTable<E>::isFlags } -> std::convertible_to<bool>;
};

template <class E>
constexpr bool IsFlagsEnum() {
  if constexpr (HasEnumTable<E>) return EnumTable<E>::isFlags;
  return false;
}

template <HasEnumTable E>
std::span<const EnumEntry<E>> EnumEntries() {
  return std::span<const EnumEntry<E>>(EnumTable<E>::entries);
}

template <class E>
constexpr std::uint64_t EnumBits(E value) {
  return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
constexpr std::int64_t EnumNumber(E value) {
  return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// Every value in declaration order.
template <HasEnumTable E>
const std::vector<E>& EnumValues() {
  static const std::vector<E> values = [] {
    std::vector<E> v;
    for (const auto& e : EnumEntries<E>()) v.push_back(e.value);
    return v;
  }();
  return values;
}

// Every value in the order the platform lists an enum's values: ascending by the
// value's bits read unsigned (so -1 comes after the non-negative values); equal values
// keep declaration order.
template <HasEnumTable E>
const std::vector<E>& EnumValuesInValueOrder() {
  static const std::vector<E> values = [] {
    std::vector<E> v = EnumValues<E>();
    std::stable_sort(v.begin(), v.end(), [](E a, E b) { return EnumBits(a) < EnumBits(b); });
    return v;
  }();
  return values;
}

template <HasEnumTable E>
const EnumEntry<E>* FindEnumEntry(E value) {
  for (const auto& e : EnumEntries<E>())
    if (e.value == value) return &e;
  return nullptr;
}

template <HasEnumTable E>
bool IsDefined(E value) {
  return FindEnumEntry(value) != nullptr;
}

// The member's name; empty for a value with no member.
template <HasEnumTable E>
std::string_view EnumName(E value) {
  const auto* e = FindEnumEntry(value);
  return e ? e->name : std::string_view();
}

// The platform's text of an enum value: the member name; for a flags enum a value
// without its own member is written as its members joined by ", "; a value that no
// member (combination) describes is written as its number.
template <HasEnumTable E>
std::string EnumToString(E value) {
  if (const auto* e = FindEnumEntry(value)) return std::string(e->name);
  if constexpr (EnumTable<E>::isFlags) {
    std::uint64_t bits = EnumBits(value), rest = bits;
    if (bits != 0) {
      // Largest members first, written in ascending order.
      const auto& ordered = EnumValuesInValueOrder<E>();
      std::vector<std::string_view> parts;
      for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        std::uint64_t b = EnumBits(*it);
        if (b != 0 && (rest & b) == b) {
          rest &= ~b;
          parts.push_back(EnumName(*it));
        }
      }
      if (rest == 0) {
        std::string out;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
          if (!out.empty()) out += ", ";
          out += *it;
        }
        return out;
      }
    }
  }
  return std::to_string(EnumNumber(value));
}

namespace detail {
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
inline std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace detail

// The member whose name equals the text exactly (or ignoring ASCII case).
template <HasEnumTable E>
std::optional<E> TryParseEnum(std::string_view name, bool ignoreCase = false) {
  for (const auto& e : EnumEntries<E>())
    if (ignoreCase ? detail::EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
  return std::nullopt;
}

// As TryParseEnum; an unknown name fails as the platform's Enum.Parse does.
template <HasEnumTable E>
E ParseEnum(std::string_view name, bool ignoreCase = false) {
  if (auto v = TryParseEnum<E>(name, ignoreCase)) return *v;
  throw ArgumentException("Requested value '" + std::string(name) + "' was not found.");
}

// The wire name of the member with this value; empty for a value with no member.
template <HasEnumTable E>
std::string_view EnumWireName(E value) {
  static const std::vector<std::string> wires = [] {
    std::vector<std::string> w;
    for (const auto& e : EnumEntries<E>())
      w.push_back(e.hasWireOverride ? std::string(e.wireOverride) : detail::ToLowerAscii(e.name));
    return w;
  }();
  auto entries = EnumEntries<E>();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].value == value) return wires[i];
  return {};
}

// Whether the member carries a wire name of its own (not the lower-case default).
template <HasEnumTable E>
bool HasExplicitWireName(E value) {
  const auto* e = FindEnumEntry(value);
  return e && e->hasWireOverride;
}

// The first member, in value order, whose wire name equals the text exactly.
template <HasEnumTable E>
std::optional<E> EnumFromWireName(std::string_view wire) {
  for (E v : EnumValuesInValueOrder<E>())
    if (EnumWireName(v) == wire) return v;
  return std::nullopt;
}

}  // namespace engine

#define GAME_ENUM_VALUE(Name) ::engine::EnumEntry<Enum>{Enum::Name, #Name, {}, false}
#define GAME_ENUM_WIRE(Name, Wire) ::engine::EnumEntry<Enum>{Enum::Name, #Name, Wire, true}

#define GAME_ENUM_TABLE_(Type, Flags, ...)                            \
  template <>                                                         \
  struct engine::EnumTable<Type> {                                    \
    using Enum = Type;                                                \
    static constexpr bool isFlags = Flags;                            \
    static constexpr ::engine::EnumEntry<Type> entries[] = {__VA_ARGS__}; \
  };

#define GAME_ENUM(Type, ...) GAME_ENUM_TABLE_(Type, false, __VA_ARGS__)
#define GAME_FLAGS_ENUM(Type, ...) GAME_ENUM_TABLE_(Type, true, __VA_ARGS__)
