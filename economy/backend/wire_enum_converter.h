#pragma once
// The wire helpers of game server records: enums by wire name, enum-keyed maps, and
// members left out when none.
//
// Reads and writes an enumeration (or an optional one) by the game server's wire names
// ("double_xp", "av1", "not_available"). Only the listed names are read, exactly as
// written: any other text, and numbers, fail the conversion of the whole answer.
//
//   f.Field("type", &Event::Type, UseConverter<WireEnumConverter<RegularEventType>>(EventWireNames));
//   f.Field("league", &Setup::League, UseConverter<WireEnumConverter<GlobalTournamentLeague>>());
//
// Without a list, the names are the enum table's wire names (GAME_ENUM_WIRE).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "foundation/json/json_converter.h"
#include "foundation/json/json_fields.h"
#include "foundation/json_stream/json_exception.h"

template <class E>
class WireEnumConverter : public JsonConverter {
 public:
  using Names = std::vector<std::pair<E, std::string_view>>;

  WireEnumConverter() : names_(TableNames()) {}
  explicit WireEnumConverter(Names names) : names_(std::move(names)) {}

  static Names TableNames() {
    Names names;
    for (E value : engine::EnumValues<E>()) names.emplace_back(value, engine::EnumWireName(value));
    return names;
  }

  std::optional<E> FromWire(std::string_view text) const {
    for (const auto& [value, wire] : names_)
      if (wire == text) return value;
    return std::nullopt;
  }
  std::optional<std::string_view> ToWire(E value) const {
    for (const auto& [v, wire] : names_)
      if (v == value) return wire;
    return std::nullopt;
  }

  bool CanConvert(const JsonTypeInfo& type) const override { return type.Is<E>() || type.Is<std::optional<E>>(); }

  void ReadJson(JsonReader& reader, JsonRef target, JsonSerializer&) const override {
    const bool optional = target.type->Is<std::optional<E>>();
    if (reader.TokenType() == JsonToken::Null && optional) {
      target.As<std::optional<E>>().reset();
      return;
    }
    const auto* text = reader.TokenType() == JsonToken::String ? std::get_if<std::string>(&reader.Value()) : nullptr;
    std::optional<E> value = text ? FromWire(*text) : std::nullopt;
    if (!value)
      throw JsonSerializationException("Error converting value to type '" + target.type->Name() + "'.", reader.Path());
    if (optional) target.As<std::optional<E>>() = *value;
    else target.As<E>() = *value;
  }

  void WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer&) const override {
    std::optional<E> held;
    if (value.type->Is<std::optional<E>>()) held = *static_cast<const std::optional<E>*>(value.value);
    else held = *static_cast<const E*>(value.value);
    if (!held) {
      writer.WriteNull();
      return;
    }
    auto wire = ToWire(*held);
    if (!wire) throw JsonSerializationException("Value without a wire name", writer.Path());
    writer.WriteValue(*wire);
  }

 private:
  Names names_;
};

// A member left out of the text when it holds none.
inline JsonPropertyAttribute LeftOutWhenNone() {
  JsonPropertyAttribute attribute;
  attribute.nullValueHandling = NullValueHandling::Ignore;
  return attribute;
}

// Describes a map member keyed by an enumeration whose JSON keys are the wire names;
// a key outside them fails the conversion.
template <class T, class E, class V>
void WireKeyedMapField(JsonFields<T>& f, const char* name, std::map<E, V> T::*member,
                       const WireEnumConverter<E>& names = WireEnumConverter<E>()) {
  using ByWire = std::map<std::string, V>;
  f.Property(
      name,
      [member, names](const T& o) {
        ByWire map;
        for (const auto& [key, value] : o.*member)
          if (auto wire = names.ToWire(key)) map.emplace(std::string(*wire), value);
        return map;
      },
      [member, names, field = std::string(name)](T& o, ByWire map) {
        std::map<E, V> keyed;
        for (auto& [wire, value] : map) {
          auto key = names.FromWire(wire);
          if (!key) throw JsonSerializationException("Unknown key \"" + wire + "\"", field);
          keyed[*key] = std::move(value);
        }
        o.*member = std::move(keyed);
      });
}
