#pragma once
// An event's parameters: keys in the order they were first set (setting an existing key
// keeps its place), values a string, a bool, a 32- or 64-bit integer (signed or not), a
// float or double, or null. Small maps, so a vector with a linear search.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Zintu::Services::Tracking {

struct TrackingNull {
  bool operator==(const TrackingNull&) const = default;
};

using TrackingValue = std::variant<TrackingNull, std::string, bool, std::int32_t, std::uint32_t, std::int64_t,
                                   std::uint64_t, float, double>;

class ParameterMap {
 public:
  using Entry = std::pair<std::string, TrackingValue>;

  ParameterMap() = default;
  ParameterMap(std::initializer_list<Entry> entries);
  static ParameterMap FromStrings(const std::map<std::string, std::string>& values);

  void Set(const std::string& key, TrackingValue value);
  void Set(const std::string& key, const char* text) { Set(key, TrackingValue(std::string(text))); }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  const TrackingValue* Find(const std::string& key) const;
  // The value as the URL text before encoding ("null", "1"/"0", decimal, shortest float).
  std::string TextOf(const std::string& key) const;
  bool Remove(const std::string& key);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void reserve(std::size_t n) { entries_.reserve(n); }

 private:
  std::vector<Entry> entries_;
};

// Plain text of a value, independent of the process locale: integers in decimal, floats
// in their shortest round-trip form ("0.8", "96"), bools "True"/"False" as the platform
// writes them, null as "null".
std::string ValueText(const TrackingValue& value);

}  // namespace Zintu::Services::Tracking
