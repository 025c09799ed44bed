/*
 * Stores event parameters as an ordered list with unique keys and converts their values to text.
 * Entries are added through Set, also by the constructor and FromStrings, which is what keeps keys
 * unique.
 */
#include "telemetry/tracking/parameter_map.h"

#include <charconv>
#include <cmath>

namespace Zintu::Services::Tracking {

namespace {
// Being a template keeps a float a float: 0.8f gives "0.8", where widening it to double first
// would give a long tail of digits. NaN and the infinities are spelled out because to_chars would
// write "nan" and "inf".
template <class F>
std::string FloatText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

// A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 becomes a=3, b=2.
ParameterMap::ParameterMap(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) Set(key, value);
}

ParameterMap ParameterMap::FromStrings(const std::map<std::string, std::string>& values) {
  ParameterMap map;
  map.reserve(values.size());
  for (const auto& [key, value] : values) map.Set(key, value);
  return map;
}

void ParameterMap::Set(const std::string& key, TrackingValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

// The pointer refers into the vector, so a later Set or Remove can invalidate it.
const TrackingValue* ParameterMap::Find(const std::string& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

// A missing key gives an empty text, a stored null gives "null".
std::string ParameterMap::TextOf(const std::string& key) const {
  const TrackingValue* value = Find(key);
  return value ? ValueText(*value) : std::string();
}

bool ParameterMap::Remove(const std::string& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

std::string ValueText(const TrackingValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // The bool case must stay ahead of the last branch, where to_string would write "1" or
        // "0".
        if constexpr (std::is_same_v<V, TrackingNull>)
          return "null";
        else if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "True" : "False";
        else if constexpr (std::is_floating_point_v<V>)
          return FloatText(v);
        else
          return std::to_string(v);
      },
      value);
}

}  // namespace Zintu::Services::Tracking
