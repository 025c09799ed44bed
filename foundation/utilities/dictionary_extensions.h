#pragma once
#include <cstdint>
#include <utility>

class DictionaryExtensions {
 public:
  // The key's entry becomes its value plus delta; a missing key counts as 0.
  template <class Map, class Key>
  static void AddDeltaFromZero(Map& dictionary, const Key& key, std::int32_t delta) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) {
      dictionary.emplace(key, delta);
      return;
    }
    // Wraps like the platform's unchecked addition.
    it->second = static_cast<std::int32_t>(static_cast<std::uint32_t>(it->second) + static_cast<std::uint32_t>(delta));
  }
};
