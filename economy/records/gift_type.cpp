/*
 * Converts gift kinds to wire text and back through one table indexed by enum value, so its order
 * must match GiftType: "bomb" at index 3 is Bomb.
 */
#include "economy/records/gift_type.h"

#include <cstring>
#include <iterator>

namespace {
constexpr const char* wireNames[] = {"lives", "coins", "gold", "bomb", "time", "color", "sort"};
}

const char* GiftTypes::WireName(GiftType type) {
  auto index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(std::size(wireNames))) return nullptr;
  return wireNames[index];
}

// On failure type keeps its earlier value.
bool GiftTypes::TryParse(const char* wire, GiftType& type) {
  if (!wire) return false;
  for (int i = 0; i < static_cast<int>(std::size(wireNames)); ++i)
    if (std::strcmp(wireNames[i], wire) == 0) {
      type = static_cast<GiftType>(i);
      return true;
    }
  return false;
}
