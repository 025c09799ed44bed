#pragma once
// Enumeration helpers over the engine's enum tables: wire names (the member's own
// wire-name declaration, GAME_ENUM_WIRE), flag tests and parsing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/random.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"

class EnumUtils {
 public:
  // The wire name of the member with that value; fails for a member without one.
  template <class T>
  static std::string ToEnumString(T value) {
    if (!engine::HasExplicitWireName(value)) throw NoWireName();
    return std::string(engine::EnumWireName(value));
  }

  // The first member, in ascending value order, whose wire name is exactly `text`;
  // the zero value when none is. A member without a wire name met before a match fails.
  template <class T>
  static T ToEnum(std::string_view text) {
    for (T value : engine::EnumValuesInValueOrder<T>()) {
      if (!engine::HasExplicitWireName(value)) throw NoWireName();
      if (engine::EnumWireName(value) == text) return value;
    }
    return T{};
  }

  template <class T>
  static bool IsFlagSet(T value, T flag) {
    CheckIsEnum<T>(true);
    if constexpr (std::is_enum_v<T>)
      return (engine::EnumBits(value) & engine::EnumBits(flag)) != 0;
    else
      return false;
  }

  template <class T>
  static void CheckIsEnum(bool withFlags) {
    if constexpr (!std::is_enum_v<T>) {
      throw engine::ArgumentException("Type '" + engine::FullTypeName<T>() + "' is not an enum");
    } else if (withFlags && !engine::IsFlagsEnum<T>()) {
      throw engine::ArgumentException("Type '" + engine::FullTypeName<T>() + "' doesn't have the 'Flags' attribute");
    }
  }

  // False (and the zero value) for an empty text or a text that names no member;
  // names compare ignoring case.
  template <class T>
  static bool TryParseEnum(std::string_view text, T& value) {
    value = T{};
    if (text.empty()) return false;
    if (auto parsed = engine::TryParseEnum<T>(text, true)) {
      value = *parsed;
      return true;
    }
    return false;
  }

  // Every value in ascending order.
  template <class T>
  static std::vector<T> GetValues() {
    return engine::EnumValuesInValueOrder<T>();
  }

  // One value, uniformly, from the engine's shared generator (one draw).
  template <class T>
  static T GetRandomElement() {
    const auto& values = engine::EnumValuesInValueOrder<T>();
    return values[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<std::int32_t>(values.size())))];
  }

 private:
  static engine::InvalidOperationException NoWireName() {
    return engine::InvalidOperationException("Sequence contains no elements");
  }
};
